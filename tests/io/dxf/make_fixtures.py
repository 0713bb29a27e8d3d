#!/usr/bin/python3
# Writes the DXF fixtures of the reader's tests with ezdxf (Debian: python3-ezdxf):
# the same arched window, 600 wide, a half circle of radius 300 on a 400 high rectangle,
# as an R12 POLYLINE with VERTEX entities and as an R2000 and an R2018 LWPOLYLINE, each
# closed by its flag (the last vertex does not repeat the first).
import ezdxf

ARCH = [(0, 0, 0), (600, 0, 0), (600, 400, 1), (0, 400, 0)]  # x, y, bulge

for version, name in (("R12", "arch_r12.dxf"), ("R2000", "arch_r2000.dxf"), ("R2018", "arch_r2018.dxf")):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    if version == "R12":
        polyline = msp.add_polyline2d([(x, y) for x, y, _ in ARCH], close=True)
        for vertex, (_, _, bulge) in zip(polyline.vertices, ARCH):
            if bulge:
                vertex.dxf.bulge = bulge
    else:
        msp.add_lwpolyline(ARCH, format="xyb", close=True)
    doc.saveas(name)
