// A fit of a hole and a shaft of one nominal size (50 H7/g6): both limit pairs, the clearances or
// interferences they allow, and the kind of fit, from the same limits-and-fits core.
#pragma once

#include "fits/tolerance_form.h"

#include <string>
#include <vector>

namespace qm {

// The boxes of the fit page (Windows-1251 texts, as typed or chosen).
struct FitInput {
    std::string size = "50";
    std::string holeField = "H";
    std::string holeGrade = "7";
    std::string shaftField = "g";
    std::string shaftGrade = "6";
};

enum class FitKind { Undefined, Clearance, Transition, Interference };

// A result line: its caption ("Наибольший зазор", ...) and the value in µm and in mm.
struct FitLine {
    std::string caption;
    double um = 0;
    std::string umText, mmText;
};

struct FitRun {
    bool computed = false;             // false: the size is not a number, see `error`
    std::string error;                 // the conversion error (a message box of its own)
    std::vector<std::string> messages; // the core's messages, hole first, in order
    ToleranceView hole, shaft;         // both limit pairs (the designation with each)
    // ES - ei and EI - es in µm; below zero they are interferences.
    double maxClearance = 0, minClearance = 0;
    FitKind kind = FitKind::Undefined;
    std::string kindText; // "с зазором", "переходная", "с натягом" or "не определено"
    FitLine first, second;      // clearance fit: largest and smallest clearance; interference
                                // fit: largest and smallest interference; transition: largest
                                // clearance and largest interference
    std::string fitDesignation; // "50H7/g6"
};

// Computes both fields and the fit. A field that is no field of its side (a shaft letter in the
// hole box), does not exist for the size, or a size without a tolerance leaves the fit undefined.
FitRun runFit(const FitInput& in);

} // namespace qm
