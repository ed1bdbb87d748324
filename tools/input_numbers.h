// Numbers typed into the boxes and cells of the tool windows, and the fixed texts they show.
#pragma once

#include <stdexcept>
#include <string>

namespace qm::tools {

// Input a tool cannot work with: a box that holds no number, or a number it cannot use. The text
// (Windows-1251) is shown to the user as it is.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A decimal number with '.' as separator (blanks around allowed, a comma is not a decimal mark).
// Throws InputError "'<text>' не является правильным числом".
double readDecimal(const std::string& text);
// A 32-bit integer (blanks around allowed). Throws InputError
// "'<text>' не является правильным целым числом".
int readInteger(const std::string& text);

// Two decimals, '.' as separator: 1.5 gives "1.50". Rounded as the general format is, to 15
// significant digits first, then half away from zero; a result of zero has no sign.
std::string fixed2(double value);

} // namespace qm::tools
