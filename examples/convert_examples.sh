#!/bin/sh
# Makes the molecule files converted from openly licensed structures (SOURCES.md says whose):
#   examples/convert_examples.sh ZEVCONV [FOLDER]
# ZEVCONV is the built converter (build/bin/zevconv); FOLDER, by default this one, gets the
# files. The structures come with the Debian package chemical-structures-data.
set -eu
zevconv=$1
out=${2:-$(dirname "$0")}
from=/usr/share/chemical-structures
"$zevconv" "$from/polycyclic_aromatics/caffeine.cml" "$out/CAFFEINE.ZEV"
"$zevconv" "$from/drugs/diazepam.cml" "$out/DIAZEPAM.ZEV"
"$zevconv" "$from/carbohydrates/d-glucose.cml" "$out/GLUCOSE.ZEV"
"$zevconv" "$from/amino_acids/L-tryptophan.cml" "$out/TRYPTOPH.ZEV"
"$zevconv" "$from/drugs/N-4-hydroxyphenyl_acetamide.cml" "$out/PARACET.ZEV"
# 53 atoms with its hydrogens: only the 32 others fit a molecule file.
"$zevconv" "$from/natural_products/coelenterazine.cml" "$out/COELENT.ZEV" --heavy-atoms
# Van der Waals spheres (radius / 1.5, as vistal enlarges radii by 1.5).
"$zevconv" "$from/polycyclic_aromatics/caffeine.cml" "$out/CAFFVDW.ZEV" --radius vdw
