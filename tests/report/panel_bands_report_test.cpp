// A panel's bands in its screen and summary: the mean band width of every
// unit, and a warning that names a unit when more than 5% of its
// replicates were left out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "zlevo/panel_report.h"

namespace {

// Unit 4, Ghent: one converged dimension over 12 periods, with a band of
// 200 replicates of which `leftOut` did not converge.
zlevo::UnitSummary Ghent(int leftOut) {
  zlevo::UnitEstimate unit;
  unit.name = "Ghent";
  unit.number = 4;
  unit.layout.nperiods = 12;
  unit.estimation.dimensions.resize(1);
  unit.estimation.dimensions[0].converged = true;
  unit.estimation.dimensions[0].history.resize(3);
  unit.estimation.dimensions[0].variance.explained = 0.5;
  zlevo::Bands bands;
  bands.replicates = 200;
  bands.dimensions.resize(1);
  bands.dimensions[0].used = 200 - leftOut;
  bands.dimensions[0].leftOut.notConverged = leftOut;
  bands.dimensions[0].meanWidth = 2.3456;
  return zlevo::SummarizeUnit(unit, &bands);
}

TEST(PanelBandsReport, AWarningNamesTheUnitWithMoreThanFivePercentLeftOut) {
  const std::string warning = "Warning: unit 4 of 9, Ghent: more than 5% of the replicates of "
                              "dimension 1 were left out; its band rests on the 189 that were "
                              "not.\n";
  const struct {
    int leftOut;
    bool warned;
  } cases[] = {{0, false}, {10, false}, {11, true}};  // 10 of 200 is 5% exactly
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftOut);
    std::ostringstream screen;
    zlevo::WriteUnitLine(screen, Ghent(c.leftOut), 9);
    const std::string line = "Unit 4 of 9: Ghent, 0 series, 12 periods, converged\n";
    EXPECT_EQ(screen.str(), c.warned ? line + warning : line);
  }
}

TEST(PanelBandsReport, TheSummaryGivesEachUnitsMeanBandWidth) {
  zlevo::UnitSummary skipped;
  skipped.number = 5;
  skipped.name = "Liege";
  skipped.reason = "no record lies inside its date window";
  const std::vector<zlevo::UnitSummary> units = {Ghent(0), skipped};
  std::ostringstream o;
  zlevo::WritePanelSummary(o, units);
  EXPECT_EQ(o.str(),
            "\n\nSummary of the units\n--------------------\n"
            "No.  Unit   Series  Periods  Iterations  Converged  Explained  Band width  Note\n"
            "  4  Ghent       0       12           3  yes           50.00%       2.346\n"
            "  5  Liege       -        -           -  -                  -           -  "
            "not estimated: no record lies inside its date window\n");
}

}  // namespace
