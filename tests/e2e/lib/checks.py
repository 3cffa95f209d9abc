"""What the e2e scripts' checks share: the JSON files the game wrote, the nodes a tree
shows, and an expectation that says what it saw when it fails."""
import json
import sys


def loader(d):
    """Reads `d`/NAME.json by NAME."""
    return lambda name: json.load(open(f"{d}/{name}.json"))


def expect(what, got, want):
    if got != want:
        sys.exit(f"{what}: got {got!r}, expected {want!r}")


def shown(tree, path):
    return any(n["path"] == path for n in tree["nodes"])


def node(tree, path):
    return next((n for n in tree["nodes"] if n["path"] == path), None)


def outfits(tree, page):
    """The outfit buttons a wardrobe page at `page` lists, by key."""
    grid = page + "/background/grid/"
    return {n["path"][len(grid):]: n for n in tree["nodes"]
            if n["path"].startswith(grid) and n["kind"] == "OutfitButton"}
