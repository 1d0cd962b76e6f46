"""The package's modules import one another without a circle, also through imports inside
functions, so each can be read and loaded on its own."""
import ast
import pathlib

import lumivar


def package_imports():
    """module name -> the package's modules it imports (at any depth of its code)."""
    folder = pathlib.Path(lumivar.__file__).parent
    graph = {}
    for path in folder.glob("*.py"):
        imported = set()
        for node in ast.walk(ast.parse(path.read_text(encoding="utf-8"))):
            if isinstance(node, ast.ImportFrom) and node.level == 1:
                if node.module:
                    imported.add(node.module.split(".")[0])
                else:
                    imported.update(alias.name for alias in node.names)
        graph[path.stem] = imported & {p.stem for p in folder.glob("*.py")}
    return graph


def test_no_module_imports_itself_through_others():
    graph = package_imports()
    assert "_scene" in graph and "_functions" in graph

    def reaches(start, target, seen):
        for name in graph.get(start, ()):
            if name == target or (name not in seen and reaches(name, target, seen | {name})):
                return True
        return False

    circles = [name for name in graph if name != "__init__" and reaches(name, name, set())]
    assert circles == []
