/*
 * Strips at most one space from each end: "  a  " becomes " a ".
 */
#include "selection/trim.h"

std::string Trim(std::string text) {
  if (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
