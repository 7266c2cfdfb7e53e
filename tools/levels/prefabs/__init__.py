"""Prefabs: named builders of objects that level sources place with one line.

A prefab is a function (x, y, z, **options) -> list of `Obj`, registered with `@prefab("name")`.
Each module of this package holds one family; `load()` imports them all."""

import importlib
import os
import pkgutil

REGISTRY = {}


def prefab(name):
    def register(fn):
        if name in REGISTRY:
            raise ValueError("prefab %r defined twice" % name)
        REGISTRY[name] = fn
        return fn
    return register


def load():
    here = os.path.dirname(__file__)
    for info in sorted(pkgutil.iter_modules([here]), key=lambda m: m.name):
        importlib.import_module(__name__ + "." + info.name)
    return REGISTRY
