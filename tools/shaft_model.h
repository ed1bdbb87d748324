// The shaft of the shaft builder: its steps with the lines and arcs that draw the upper half of
// the longitudinal profile. x is measured from the step's left end (x0 places the step on the
// axis), y from the axis up. Texts are Windows-1251.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::tools {

struct CLine {
    std::uint8_t on = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string style; // a line style name; see lineStyleCode
};

struct CArc {
    std::uint8_t on = 0;
    double xc = 0, yc = 0, radius = 0;
    double a1 = 0, a2 = 0; // degrees, counter-clockwise from the positive x axis
    // The points at a1 and at a2, set by computeEnds.
    double xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
    std::string style;
    void computeEnds();
};

struct CSheyka {
    std::int32_t number = 0;
    std::string shape; // cylindricalShape() or conicalShape()
    double length = 0, d1 = 0, d2 = 0, r = 0, cone = 0;
    double angle = 0; // cone half-angle, degrees
    double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    double ra1L = 0, ra2L = 0, raD = 0;
    double x0 = 0;
    std::string dimText, note;
    CLine left, top, right;
    CLine chamferLeft, chamferRight;
    CArc filletLeft, filletRight;
    std::vector<CLine> extra; // the edge lines of chamfers
};

struct CVal {
    std::vector<CSheyka> steps;
};

// "цилиндрическая" and "коническая".
const std::string& cylindricalShape();
const std::string& conicalShape();

// The drawing companion's style code of a line style name: "основная" 1, "тонкая" 2, "осевая" 3,
// "штриховая" 4, "утолщенная" 7, "пунктир2" and "пунктир 2" 8; any other name 1.
std::uint32_t lineStyleCode(const std::string& style);

// Cosine and sine of an angle in degrees, exact at multiples of 90.
double cosDeg(double degrees);
double sinDeg(double degrees);

} // namespace qm::tools
