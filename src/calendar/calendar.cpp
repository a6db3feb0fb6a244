// Placeholder until the calendar lands.
#include "calendar/calendar.h"

#include <ctime>

std::int64_t MDY2serial(int, int, int) { return 0; }
void Serial2MDY(std::int64_t, int& year, int& month, int& day) { year = month = day = 0; }
int string2MDY(std::string_view, int& year, int& month, int& day, int) {
  year = month = day = 0;
  return 0;
}
int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}
