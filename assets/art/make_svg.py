"""Writes the SVG source of one picture of the catalogue: make_svg.py KEY OUTPUT.svg

Each module draws its pictures in a function named draw_<key in lower case>(w, h, rows, cols)
returning a whole SVG document of exactly w x h pixels. A picture that cannot be drawn stops the
build with an error."""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalog  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_svg.py KEY OUTPUT.svg")
    key, out = sys.argv[1], sys.argv[2]
    _, rel, module_name, w, h, rows, cols = catalog.find(key)
    module = importlib.import_module(module_name)
    draw = getattr(module, "draw_" + key.lower(), None)
    if draw is None and module_name == "scenes":
        document = module.draw_scene(key[len("SCENE_"):].lower(), w, h)
    elif draw is None:
        sys.exit(f"make_svg: no drawing for {key} in {module_name}.py")
    else:
        document = draw(w, h, rows, cols)
    if f'width="{w}" height="{h}"' not in document:
        sys.exit(f"make_svg: {key} is not drawn at {w}x{h}")
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(document)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
