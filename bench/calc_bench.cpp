// The calculator's recalculation on an ordinary sheet: prints the mean time of one recalculation
// in microseconds (the calculator recalculates on every key release, so it must stay far below a
// millisecond). bench/calc.py runs it beside the same work in CPython.
#include "tools/calc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20000;
    qm::CDopuski dopuski;
    qm::CCalc calc(dopuski);
    qm::CalcSheet sheet;
    sheet.registers = {"2", "3.5", "10", "0.25", "0", "0"};
    sheet.lines = {"A*3+B", "M1/2+sina(30)", "pow(M2,2)+pi*C", "sqrt(M3)*(D+1)-M1"};
    const qm::CalcResults first = calc.recalculate(sheet);
    for (const std::string& text : first.texts)
        if (text.empty() || !(text[0] >= '0' && text[0] <= '9')) return 1;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        calc.recalculate(sheet);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("%.2f %s\n", spent.count() / rounds, first.texts[3].c_str());
    return 0;
}
