#!/usr/bin/env bash
# Regenerates every PNG and sidecar under assets/art/ from the SVG sources, which it rewrites under
# assets-src/ first. Extra arguments go to make_art.py (--only NAME renders a subset).
set -euo pipefail
exec python3 "$(dirname "${BASH_SOURCE[0]}")/make_art.py" "$@"
