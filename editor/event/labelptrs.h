// The event vocabulary's label tables as the pointer arrays that combo bindings take.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Pointers to the table's texts, end marker included; valid while the table lives.
template <size_t N>
void MakeLabels(std::vector<const char*>* lpOut, const std::string (&table)[N]) {
  lpOut->clear();
  for (const std::string& s : table) lpOut->push_back(s.c_str());
}
