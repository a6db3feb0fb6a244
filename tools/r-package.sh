#!/usr/bin/env bash
# Builds the R package zlevo (r/) as a source tarball in build/r/, and with
# --install installs it into R's library as well.
#
#   bash tools/r-package.sh [--install]
#
# The package compiles the library's own sources: they are copied into
# r/src/core (every folder of src/ but shell/, and include/) with the
# example data (r/inst/extdata, the data set `poll`) and the test inputs the
# package's tests read (r/tests/testthat/data). None of the copies is
# committed (r/.gitignore). Needs R with Rcpp (Debian: r-base-dev
# r-cran-rcpp; r-cran-testthat to run the tests).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
pkg="$here/r"
out="$here/build/r"

install=false
case "${1:-}" in
  --install) install=true ;;
  "") ;;
  *) echo "usage: bash tools/r-package.sh [--install]" >&2; exit 2 ;;
esac

# The library, as the program builds it: src/ without the dialog (shell/).
rm -rf "$pkg/src/core"
mkdir -p "$pkg/src/core"
cp -R "$here/include" "$pkg/src/core/include"
cp -R "$here/src" "$pkg/src/core/src"
rm -rf "$pkg/src/core/src/shell"

# The example data: as a file for read_readings() and as the data set.
mkdir -p "$pkg/inst/extdata" "$pkg/data"
cp "$here/examples/poll.txt" "$pkg/inst/extdata/poll.txt"

# Inputs of the package's tests, from the repository's test data.
tests="$pkg/tests/testthat/data"
rm -rf "$tests"
mkdir -p "$tests"
cp "$here/tests/data/e2e/two-moods.txt" "$here/tests/data/e2e/tiny.txt" \
   "$here/tests/data/input/r-write.csv" "$here/tests/data/stata/records-v118-lsf.dta" "$tests/"

cd "$pkg"
Rscript -e 'Rcpp::compileAttributes(".")' >/dev/null
# The data set `poll`: examples/poll.txt as R reads a text table, the dates
# as Date.
Rscript -e '
  x <- utils::read.table("inst/extdata/poll.txt", header = TRUE,
                         colClasses = c("character", "character", "numeric", "integer"))
  poll <- data.frame(varname = x$varname, date = as.Date(x$date, format = "%m/%d/%Y"),
                     index = x$value, ncases = x$ncases, stringsAsFactors = FALSE)
  save(poll, file = "data/poll.rda", compress = "xz")'

mkdir -p "$out"
cd "$out"
R CMD build --no-build-vignettes "$pkg" >/dev/null
tarball="$(ls -t "$out"/zlevo_*.tar.gz | head -n 1)"
echo "built $tarball"
if $install; then
  # R's first library, or the user's own when that one is not writable.
  lib="$(Rscript -e 'cat(.libPaths()[1])')"
  if [ ! -w "$lib" ]; then
    lib="$(Rscript -e 'cat(path.expand(Sys.getenv("R_LIBS_USER")))')"
    mkdir -p "$lib"
  fi
  MAKEFLAGS="-j$(nproc)" R CMD INSTALL -l "$lib" "$tarball"
fi
