// A unit's window: its own first and last reading, or the dates typed for
// every unit; and why a unit is not estimated.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "zlevo/panel.h"

namespace {

using zlevo::Date;

// Two series read every year from 2001 to 2005, on 15 March (a) and
// 20 October (b); `shift` moves b's readings.
zlevo::Unit FiveYears(int shift = 0) {
  // Unit A carries the number 4, which EstimateUnit passes through to its result.
  zlevo::Unit unit{"A", 4, {}};
  std::int64_t caseNo = 0;
  for (const char* label : {"a", "b"}) {
    for (int year = 2001; year <= 2005; ++year) {
      zlevo::Reading r;
      r.varname = label;
      r.year = year;
      r.month = label[0] == 'a' ? 3 : 10;
      r.day = label[0] == 'a' ? 15 : 20;
      // Series a's value is 40 + 2*(year % 3), so 2001 gives 40 and 2002 gives 42; b's step is 3 +
      // shift, so 2002 gives 43 with shift 0 and 44 with shift 1, while its dates stay fixed.
      r.value = static_cast<float>(40 + (year % 3) * (label[0] == 'a' ? 2 : 3 + shift));
      r.ncases = 1000;
      r.caseNo = ++caseNo;
      unit.readings.push_back(r);
    }
  }
  return unit;
}

TEST(EstimateUnit, TheWindowIsTheUnitsOwnUnlessADateIsGiven) {
  // Years and quarters cover 2001 to 2005 whole, 5 and 20 periods. Months run from the first
  // reading to the last: 10 months of 2001, 36 of 2002 to 2004 and 10 of 2005 make 56. A first
  // year of 1999 gives 7 periods, and a last year of 2003 gives 3.
  const struct {
    const char* what;
    char interval;
    std::optional<Date> first, last;
    int minY, minMonth, maxY, maxMonth, periods;
  } cases[] = {
      {"its own years", 'a', {}, {}, 2001, 1, 2005, 12, 5},
      {"its own quarters", 'q', {}, {}, 2001, 1, 2005, 12, 20},
      {"its own months: March 2001 to October 2005", 'm', {}, {}, 2001, 3, 2005, 10, 56},
      {"a first year given", 'a', Date{1999, 1, 1}, {}, 1999, 1, 2005, 12, 7},
      {"a last year given", 'a', {}, Date{2003, 1, 1}, 2001, 1, 2003, 12, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zlevo::PanelSettings settings;
    settings.interval = c.interval;
    settings.first = c.first;
    settings.last = c.last;
    const zlevo::UnitEstimate u = zlevo::EstimateUnit(FiveYears(), settings);
    ASSERT_TRUE(u.estimated()) << u.skipped.message;
    EXPECT_EQ(u.name, "A");
    EXPECT_EQ(u.number, 4);
    EXPECT_EQ(u.layout.minY, c.minY);
    EXPECT_EQ(u.layout.minMonth, c.minMonth);
    EXPECT_EQ(u.layout.maxY, c.maxY);
    EXPECT_EQ(u.layout.maxMonth, c.maxMonth);
    EXPECT_EQ(u.layout.nperiods, c.periods);
    // The mood series holds one entry more than there are periods, for example 6 for five years.
    EXPECT_EQ(u.estimation.dimensions[0].mood.size(), static_cast<std::size_t>(c.periods) + 1);
  }
}

TEST(EstimateUnit, ADailyReportShowsTheMonthsOfTheDataOnlyAfterASelection) {
  zlevo::PanelSettings settings;
  settings.interval = 'd';
  settings.first = Date{2001, 3, 1};
  settings.last = Date{2002, 12, 31};
  // The typed window ends in December 2002, yet maxper below is 10, the month of the last reading
  // in the data.
  EXPECT_EQ(zlevo::EstimateUnit(FiveYears(), settings).layout.minper, 0);
  settings.dailyMonthsOfData = true;
  const zlevo::UnitEstimate u = zlevo::EstimateUnit(FiveYears(), settings);
  EXPECT_EQ(u.layout.minper, 3);   // 15 March 2001
  EXPECT_EQ(u.layout.maxper, 10);  // 20 October 2005
}

TEST(EstimateUnit, SaysWhyAUnitIsNotEstimated) {
  zlevo::Unit one = FiveYears();
  // Only series a's 2001 reading is left.
  one.readings.resize(1);
  const struct {
    const char* what;
    zlevo::Unit unit;
    std::optional<Date> first, last;
    const char* reason;
  } cases[] = {
      {"nothing read", zlevo::Unit{"A", 1, {}}, {}, {},
       "none of its records was read and selected"},
      {"a window before its readings", FiveYears(), Date{1990, 1, 1}, Date{1995, 1, 1},
       "no record lies inside its date window"},
      {"a first date after its last reading", FiveYears(), Date{2008, 1, 1}, {},
       "its first date lies after its last"},
      {"one reading", one, {}, {},
       "no series in its date window has readings in two or more periods that differ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zlevo::PanelSettings settings;
    settings.first = c.first;
    settings.last = c.last;
    const zlevo::UnitEstimate u = zlevo::EstimateUnit(c.unit, settings);
    EXPECT_FALSE(u.estimated());
    // All four reasons share kNothingToEstimate, so only the message tells them apart.
    EXPECT_EQ(u.skipped.code, zlevo::Errc::kNothingToEstimate);
    EXPECT_EQ(u.skipped.message, c.reason);
  }
}

// Units estimated side by side share nothing: the same bits as one by one.
// (tools/test-sanitizers.sh runs this under ThreadSanitizer.)
TEST(EstimateUnit, UnitsOnThreadsGiveTheBitsOfUnitsOneByOne) {
  std::vector<zlevo::Unit> units;
  // Twelve units that differ only in series b's values, with shift 0 to 11.
  for (int u = 0; u < 12; ++u) units.push_back(FiveYears(u));
  zlevo::PanelSettings settings;
  settings.interval = 'q';
  settings.dimensions = 2;
  // together is sized before the threads start, so each call writes only its own slot.
  std::vector<zlevo::UnitEstimate> alone, together(units.size());
  for (const zlevo::Unit& unit : units) alone.push_back(zlevo::EstimateUnit(unit, settings));
  // Four threads estimate the units; the take step is empty because the results are already in
  // their slots.
  zlevo::ForEachInOrder(
      units.size(), 4, [&](std::size_t i) { together[i] = zlevo::EstimateUnit(units[i], settings); },
      [](std::size_t) {});
  for (std::size_t i = 0; i < units.size(); ++i) {
    ASSERT_TRUE(alone[i].estimated()) << i;
    for (int d = 0; d < 2; ++d) {
      // EXPECT_EQ compares the mood values exactly, so any difference in the floating-point
      // results fails.
      EXPECT_EQ(together[i].estimation.dimensions[d].mood, alone[i].estimation.dimensions[d].mood)
          << i;
    }
  }
}

// A unit's bands are Bootstrap's on the unit alone, with the options a run
// on its records gives, however the threads are shared between units and
// replicates. (tools/test-sanitizers.sh runs this under ThreadSanitizer.)
TEST(UnitBands, AreTheUnitsOwnOnAnySharingOfTheThreads) {
  std::vector<zlevo::Unit> units;
  for (int u = 0; u < 5; ++u) units.push_back(FiveYears(u));
  zlevo::PanelSettings settings;
  settings.interval = 'q';
  settings.smoothing = false;
  zlevo::BootstrapOptions boot;
  boot.replicates = 8;
  boot.scheme = zlevo::Resample::kReadings;
  boot.seed = 5;
  // A fixed seed and a single replicate thread give the reference bands for each unit, computed
  // one unit at a time.
  boot.threads = 1;
  std::vector<zlevo::Bands> alone;
  for (const zlevo::Unit& unit : units) {
    const zlevo::UnitEstimate e = zlevo::EstimateUnit(unit, settings);
    ASSERT_TRUE(e.estimated());
    zlevo::EstimateOptions options;
    // The estimate options turn smoothing off just as the panel settings do, so the reference
    // Bootstrap runs with the same options the panel run uses.
    options.smoothing = false;
    zlevo::Expected<zlevo::Bands> b =
        zlevo::Bootstrap(unit.readings, e.layout, e.table, e.estimation, options, boot);
    ASSERT_TRUE(b.ok()) << b.error().message;
    alone.push_back(std::move(*b));
  }
  // Each sharing gives the threads across units, then the threads per unit's replicates: 1 x 1, 3
  // x 1, 1 x 2 and 2 x 2.
  const zlevo::ThreadSharing sharings[] = {{1, 1}, {3, 1}, {1, 2}, {2, 2}};
  for (const zlevo::ThreadSharing& sharing : sharings) {
    SCOPED_TRACE(std::to_string(sharing.units) + " x " + std::to_string(sharing.replicates));
    // Replicate threads go through boot.threads; unit threads go through ForEachInOrder.
    boot.threads = sharing.replicates;
    std::vector<zlevo::Bands> shared(units.size());
    zlevo::ForEachInOrder(
        units.size(), sharing.units,
        [&](std::size_t i) {
          const zlevo::UnitEstimate e = zlevo::EstimateUnit(units[i], settings);
          shared[i] = zlevo::UnitBands(units[i], e, settings, boot).value();
        },
        [](std::size_t) {});
    for (std::size_t i = 0; i < units.size(); ++i) {
      const zlevo::DimensionBand &a = alone[i].dimensions[0], &b = shared[i].dimensions[0];
      EXPECT_EQ(b.used, a.used) << i;
      EXPECT_EQ(b.lower, a.lower) << i;
      EXPECT_EQ(b.upper, a.upper) << i;
      EXPECT_EQ(b.stdError, a.stdError) << i;
    }
  }
}

}  // namespace
