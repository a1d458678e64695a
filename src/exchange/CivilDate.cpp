#include "exchange/CivilDate.h"

namespace exchange {

std::string BasicDate(const TCivilDate& date) {
  // Written digit by digit: an export writes a few hundred thousand dates.
  std::string text(8, '0');
  int year = date.year;
  for (int i = 3; i >= 0; --i, year /= 10) text[static_cast<size_t>(i)] = static_cast<char>('0' + year % 10);
  text[4] = static_cast<char>('0' + date.month / 10);
  text[5] = static_cast<char>('0' + date.month % 10);
  text[6] = static_cast<char>('0' + date.day / 10);
  text[7] = static_cast<char>('0' + date.day % 10);
  return text;
}

}  // namespace exchange
