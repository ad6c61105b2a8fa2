#!/bin/sh
# One-time extraction of the cross-check for the animal lifespans (table 11): the maximum life
# spans of mice's `mammalsleep` data set, written to construct_items_a_mammalsleep.csv, which
# is committed. Needs the network (Debian's archive only); R is unpacked into a scratch
# directory and run from there, nothing is installed into the system.
#
#   sh tools/statistics-data/construct_items_a_extract.sh [SCRATCH_DIR]
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
OUT="$HERE/construct_items_a_mammalsleep.csv"
SCRATCH=${1:-$(mktemp -d)}
mkdir -p "$SCRATCH/root"

cd "$SCRATCH"
apt-get download r-base-core libblas3 liblapack3 r-cran-mice >/dev/null 2>&1
for f in *.deb; do dpkg -x "$f" root; done

# R's etc/ entries point at the system's /etc/R; use the unpacked copies instead
RH="$SCRATCH/root/usr/lib/R"
for f in Makeconf Renviron.site Rprofile.site ldpaths repositories; do
    rm -f "$RH/etc/$f"
    cp "$SCRATCH/root/etc/R/$f" "$RH/etc/$f"
done
rm -f "$RH/etc/Renviron"
cp "$RH/etc/Renviron.ucf" "$RH/etc/Renviron"

LIBS="$SCRATCH/root/usr/lib/x86_64-linux-gnu"
# The data set is read from the package's lazy-load database, so the package is not attached.
R_HOME="$RH" R_LIBS_SITE="$RH/site-library" \
    LD_LIBRARY_PATH="$RH/lib:$LIBS:$LIBS/blas:$LIBS/lapack" \
    "$RH/bin/exec/R" --vanilla -s -e '
        lib <- commandArgs(TRUE)[1]
        e <- new.env()
        invisible(lazyLoad(file.path(lib, "mice", "data", "Rdata"), envir = e))
        m <- get("mammalsleep", envir = e)
        m <- m[!is.na(m$mls), ]
        version <- read.dcf(file.path(lib, "mice", "DESCRIPTION"), fields = "Version")[1, 1]
        con <- file(commandArgs(TRUE)[2], "w", encoding = "UTF-8")
        writeLines(paste0("# source: Debian r-cran-mice ", version,
                          ", data set mammalsleep (column mls: maximum life span in years), GPL-2+"), con)
        write.csv(data.frame(species = m$species, mls = m$mls), con, row.names = FALSE)
        close(con)' --args "$RH/site-library" "$OUT"
echo "wrote $OUT (scratch: $SCRATCH)"
