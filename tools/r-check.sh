#!/usr/bin/env bash
# Installs R and the packages the R package needs when missing, builds the
# package (tools/r-package.sh) and runs R CMD check on it, which installs it,
# runs its examples and its testthat tests. Fails on an ERROR or a WARNING;
# the NOTEs are listed.
#
#   bash tools/r-check.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

bash "$here/tools/install-deps.sh" r-base-dev r-cran-rcpp r-cran-testthat

bash "$here/tools/r-package.sh"
out="$here/build/r"
tarball="$(ls -t "$out"/zlevo_*.tar.gz | head -n 1)"
cd "$out"
rm -rf zlevo.Rcheck
# R CMD check looks up the package's dependencies in the repositories R is
# set up with (Debian's: CRAN, over the network). Nothing is to come from
# there: an empty local repository keeps the check off the network.
mkdir -p no-repository/src/contrib
: > no-repository/src/contrib/PACKAGES
printf 'options(repos = c(LOCAL = "file://%s/no-repository"))\n' "$out" > no-repository.Rprofile
# The check compiles the whole library once more; without R's -g that takes
# a fifth less time (the package's own flags, -ffp-contract=off among them,
# still come last).
printf 'CXX20FLAGS = -O2\n' > check.Makevars
status=0
MAKEFLAGS="-j$(nproc)" _R_CHECK_FORCE_SUGGESTS_=true R_PROFILE_USER="$out/no-repository.Rprofile" \
  R_MAKEVARS_USER="$out/check.Makevars" R CMD check --no-manual "$tarball" || status=$?
log=zlevo.Rcheck/00check.log
if [ "$status" -ne 0 ] || grep -qE '^Status: .*(ERROR|WARNING)' "$log"; then
  echo "R CMD check found an ERROR or a WARNING ($out/$log)" >&2
  exit 1
fi
grep -E '\.\.\. NOTE$' "$log" | sed 's/^/R CMD check: /' || true
