"""Puts the browser edition into one HTML file: the core (its WebAssembly
inside), the page's scripts and styles, and the example programs."""
import base64
import gzip
import json
import pathlib
import re
import sys

SCRIPTS = ["core.js", "room.js", "pictures.js", "frames.js", "grid.js", "boxes.js", "files.js",
           "windows.js", "timeline.js", "stats.js", "text_lines.js",
           "editor.js", "share.js", "check.js", "main.js"]


# Where emscripten's single-file output carries the WebAssembly.
WASM_URI = re.compile(r"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)")


def pack_core(core_js):
    """The core's script without its WebAssembly, and the WebAssembly gzipped,
    in base64: the page is read and parsed in about half the bytes, and
    the browser unpacks it with its own DecompressionStream (unpack.js)."""
    found = WASM_URI.search(core_js)
    if not found:
        sys.exit("build_page.py: no WebAssembly found in the core's script")
    wasm = base64.b64decode(found.group(1))
    packed = base64.b64encode(gzip.compress(wasm, 9, mtime=0)).decode("ascii")
    return core_js.replace(found.group(0), "data:application/octet-stream;base64,"), packed


def main(root, core, out):
    root = pathlib.Path(root)
    page = root / "web" / "page"
    examples = {p.name: base64.b64encode(p.read_bytes()).decode("ascii")
                for p in sorted((root / "examples").glob("*.zy"))}
    # No "</script" may appear inside an inline script.
    def inline(text):
        return text.replace("</script", "<\\/script")
    html = (page / "zynt.html").read_text(encoding="utf-8")
    html = html.replace("/*STYLE*/", (page / "zynt.css").read_text(encoding="utf-8"))
    core_js, wasm = pack_core(pathlib.Path(core).read_text(encoding="utf-8"))
    html = html.replace("/*CORE*/", inline(core_js))
    html = html.replace("/*WASM*/", wasm)
    html = html.replace("/*UNPACK*/", inline((page / "unpack.js").read_text(encoding="utf-8")))
    html = html.replace("/*EXAMPLES*/", "const EXAMPLES = " + json.dumps(examples) + ";")
    script = "\n".join((page / name).read_text(encoding="utf-8") for name in SCRIPTS)
    html = html.replace("/*SCRIPT*/", inline(script))
    pathlib.Path(out).write_text(html, encoding="utf-8")
    print(f"{out}: {len(html.encode('utf-8'))} bytes")


if __name__ == "__main__":
    main(*sys.argv[1:])
