"""Prefabs: named builders of objects that level sources place with one line.

A prefab is either a function (x, y, z, **options) -> list of `Obj`, registered with
`@prefab("name")` in a module of this package, or a file "NAME.xml" here holding one or more
"GameObject" elements (in a root element when there are several) whose Positions are relative
to the point where the source places it. `load()` gathers them all."""

import importlib
import os
import pkgutil
import xml.etree.ElementTree as ET

from levelkit import Comp, Obj, fmt

REGISTRY = {}
MODIFIERS = {}
HERE = os.path.dirname(os.path.abspath(__file__))


def prefab(name):
    def register(fn):
        if name in REGISTRY:
            raise ValueError("prefab %r defined twice" % name)
        REGISTRY[name] = fn
        return fn
    return register


def modifier(name):
    """A statement that changes the objects placed so far: fn(objects, **options), in place."""
    def register(fn):
        if name in MODIFIERS or name in REGISTRY:
            raise ValueError("statement %r defined twice" % name)
        MODIFIERS[name] = fn
        return fn
    return register


def _read_object(element):
    obj = Obj(element.get("name", ""))
    for child in element:
        if child.tag == "Component":
            obj.add(Comp(child.get("type", ""), [(p.tag, dict(p.attrib)) for p in child]))
        elif child.tag == "GameObject":
            obj.child(_read_object(child))
    return obj


def _moved(obj, offset):
    for each in obj.walk():
        for comp in each.components:
            if comp.type != "Transform":
                continue
            for name, attrs in comp.props:
                if name == "Position":
                    for axis, delta in zip("xyz", offset):
                        attrs[axis] = fmt(float(attrs.get(axis, "0")) + delta)
    return obj


def _xml_prefab(path):
    def build(x, y, z, **options):
        if options:
            raise TypeError("%s takes no options" % os.path.basename(path))
        root = ET.parse(path).getroot()
        elements = [root] if root.tag == "GameObject" else [e for e in root if e.tag == "GameObject"]
        return [_moved(_read_object(e), (x, y, z)) for e in elements]
    build.__doc__ = "objects of %s, placed at (x, y, z)" % os.path.basename(path)
    return build


def load():
    if REGISTRY:
        return REGISTRY
    for info in sorted(pkgutil.iter_modules([HERE]), key=lambda m: m.name):
        importlib.import_module(__name__ + "." + info.name)
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".xml"):
            prefab(name[:-4])(_xml_prefab(os.path.join(HERE, name)))
    return REGISTRY
