"""Puts the browser edition into one HTML file: the core (its WebAssembly
inside), the page's scripts and styles, and the example programs."""
import base64
import json
import pathlib
import sys

SCRIPTS = ["core.js", "pictures.js", "frames.js", "grid.js", "boxes.js", "files.js",
           "windows.js", "timeline.js", "text_lines.js",
           "editor.js", "main.js"]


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
    html = html.replace("/*CORE*/", inline(pathlib.Path(core).read_text(encoding="utf-8")))
    html = html.replace("/*EXAMPLES*/", "const EXAMPLES = " + json.dumps(examples) + ";")
    script = "\n".join((page / name).read_text(encoding="utf-8") for name in SCRIPTS)
    html = html.replace("/*SCRIPT*/", inline(script))
    pathlib.Path(out).write_text(html, encoding="utf-8")
    print(f"{out}: {len(html.encode('utf-8'))} bytes")


if __name__ == "__main__":
    main(*sys.argv[1:])
