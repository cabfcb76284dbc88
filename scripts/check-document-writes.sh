#!/usr/bin/env bash
# Views and dialogs change the project only through the document's named
# operations (CTARVIKDoc, "what the user changes"): no file under src/ui or
# src/frame writes a document field. Lists each line that does and fails.
#
# A write is an assignment to a field reached through a document (doc.m_x =,
# pDoc->m_x[i] +=, doc.m_erp.m_y =), a changing call on one (.clear(),
# .push_back(), ...), or a reference or pointer that could write one later
# (T& x = doc.m_x, &doc.m_x). Comparisons and reads are not writes.
# m_shown (the pages' own record of what they show, changed through its own
# methods), m_arrSerie and m_ventilatore (the engine's working series and
# selection, which the pages load fans into) are not project values.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
doc='\b(doc|pDoc|m_pDoc|m_doc|document|Doc\(\)|GetDocument\(\))\s*(->|\.)\s*'
field="m_(?!(shown|arrSerie|ventilatore)\\b)\\w+(\\s*\\[[^]]*\\])*(\\.\\w+(\\s*\\[[^]]*\\])*)*"
patterns=(
  # assignment and compound assignment, not ==, <=, >=, !=
  "${doc}${field}\\s*([-+*/%|&^]|<<|>>)?=(?!=)"
  # changing calls of a container or text field
  "${doc}${field}\\s*\\.\\s*(clear|push_back|emplace_back|assign|erase|insert|resize|swap|append|prepend|remove|replace|fill)\\s*\\("
  # a reference bound to a field (not const)
  "(?<!const )\\b[\\w:<>]+\\s*&\\s*\\w+\\s*=\\s*${doc}${field}"
  # the address of a field
  "(?<![&\\w)\\]])&\\s*${doc}${field}"
)
status=0
for p in "${patterns[@]}"; do
  if grep -rnP --include='*.cpp' --include='*.h' "$p" "$root/src/ui" "$root/src/frame" \
      | grep -vP "^[^:]+:[0-9]+:\\s*//"; then
    status=1
  fi
done
[ "$status" -eq 0 ] || echo "views and dialogs write document fields (above): use the document's operations" >&2
exit "$status"
