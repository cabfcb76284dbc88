#!/usr/bin/env bash
# The check that views and dialogs write no document field: it passes on the
# tree, and on a small view file it names every kind of write and no read.
set -euo pipefail
root="${1:?source folder}"
check="$root/scripts/check-document-writes.sh"
"$check" "$root"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/ui" "$work/src/frame"
cat >"$work/src/ui/Writes.cpp" <<'END'
void W1() { doc.m_dFlow = 3; }
void W2() { m_pDoc->m_strTexts[ProjectFields::m_strCliente] = text; }
void W3() { m_pDoc->m_erp.m_dErpMotorEfficiency = 0; }
void W4() { doc.m_arrResults[k][FMR_PLOTTED] = 1; }
void W5() { m_doc.m_dLimits[2] += 1; }
void W6() { doc.m_strImgNoise1.clear(); }
void W7() { DocErp& erp = m_pDoc->m_erp; }
void W8() { int32_t* p = &doc.m_nPrintGraph; }
void W9() { double* t[] = {&doc.m_dHumidity}; }
END
cat >"$work/src/frame/Reads.cpp" <<'END'
bool R1() { return doc.m_dFlow == 3 || doc.m_nPoles != 1 || doc.m_dRpm <= 2 || doc.m_dRpm >= 1; }
double R2() { const double d = doc.m_dDensity; return d; }
void R3() { const DocErp& erp = m_pDoc->m_erp; }
bool R4() { return a && doc.m_bLoaded; }
void R5() { doc.m_shown.SetCurrent(k); PLXFan& fan = doc.m_arrSerie.front(); }
void R6() { doc.SetNoiseConditions(2, 1); x = doc.m_dWalls; }
// doc.m_dFlow = 3; a comment is no write
END
if out="$("$check" "$work" 2>/dev/null)"; then
  echo "the check passed a file of writes" >&2
  exit 1
fi
for n in 1 2 3 4 5 6 7 8 9; do
  grep -q "Writes.cpp:$n:" <<<"$out" || { echo "write W$n not named" >&2; exit 1; }
done
if grep -q "Reads.cpp" <<<"$out"; then
  echo "reads named as writes:" >&2
  grep "Reads.cpp" <<<"$out" >&2
  exit 1
fi
