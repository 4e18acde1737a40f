"""contact_sheet.py STAGE_FOLDER OUTPUT.png

Lays every image of the staging folder onto one picture (ImageMagick's montage), each labelled
with its path in the archive and shown on a mid-grey ground so that transparent parts read. Large
pictures are shrunk to fit a 400 x 300 box; small ones keep their size."""
import os
import shutil
import subprocess
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: contact_sheet.py STAGE_FOLDER OUTPUT.png")
    stage, out = sys.argv[1], sys.argv[2]
    montage = shutil.which("montage")
    if not montage:
        sys.exit("contact_sheet: ImageMagick's montage is not installed")
    images = []
    for root, _, files in os.walk(stage):
        for name in files:
            if name.lower().endswith((".png", ".jpg")):
                images.append(os.path.join(root, name))
    if not images:
        sys.exit(f"contact_sheet: no images under {stage}")
    images.sort()
    args = [montage, "-background", "#6b6f78", "-fill", "#ffffff", "-pointsize", "11"]
    font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    if os.path.exists(font):
        args += ["-font", font]
    for path in images:
        args += ["-label", os.path.relpath(path, stage), path]
    args += ["-tile", "8x", "-geometry", "400x300>+6+6", out + ".tmp.png"]
    subprocess.run(args, check=True)
    os.replace(out + ".tmp.png", out)
    print(f"contact_sheet: {len(images)} images -> {out}")


if __name__ == "__main__":
    main()
