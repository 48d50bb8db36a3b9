/*
 * Holds painters in one process-wide bank and resolves a name by its exact entry first, then by
 * asking the families in name order until one returns true. Has goes through Paint itself, so both
 * agree on which names are icons.
 */
#include "platform/uidraw/Icons.h"

#include <map>

#include "platform/uidraw/IconPainter.h"

namespace wb {

namespace {

struct Family {
  IconFamily paint;
  std::vector<std::string> samples;
};

struct Bank {
  std::map<std::string, IconPaint, std::less<>> single;
  std::map<std::string, Family> families;  // in name order, so painting never depends on registration order
};

Bank& TheBank() {
  static Bank bank;
  return bank;
}

}  // namespace

void Icons::Register(std::string name, IconPaint paint) { TheBank().single[std::move(name)] = std::move(paint); }

void Icons::RegisterFamily(std::string family, IconFamily paint, std::vector<std::string> samples) {
  TheBank().families[std::move(family)] = {std::move(paint), std::move(samples)};
}

bool Icons::Paint(std::string_view name, IconPainter& painter) {
  const Bank& bank = TheBank();
  // An empty function stored under the name is passed over, and the families are asked instead.
  if (auto it = bank.single.find(name); it != bank.single.end() && it->second) {
    it->second(painter);
    return true;
  }
  for (const auto& [key, family] : bank.families)
    if (family.paint && family.paint(name, painter)) return true;
  return false;
}

bool Icons::Has(std::string_view name) {
  // The painter really runs, on a single pixel, and the result is thrown away.
  IconPainter probe(1);
  return Paint(name, probe);
}

std::vector<std::string> Icons::Names() {
  std::vector<std::string> out;
  for (const auto& [name, paint] : TheBank().single) out.push_back(name);
  for (const auto& [key, family] : TheBank().families) out.insert(out.end(), family.samples.begin(), family.samples.end());
  return out;
}

}  // namespace wb
