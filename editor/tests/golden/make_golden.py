#!/usr/bin/env python3
"""Writes the two worked-example documents byte by byte from their tables.

Kept beside the fixtures it made so that anyone can see how they came about;
the editor's own code plays no part in them.
"""
import struct

HEADER = b"Zoom4-Fahrzeuggrafik erstellt mit Q3V 0.4.0"
assert len(HEADER) == 43
TRANSPARENT = bytes([0x01, 0x00, 0x00, 0x80])
ABC = bytes([0x61, 0x00, 0x62, 0x00, 0x63, 0x00])

# Landscape: sizes 1 = 0, 2 = 0, 3 = 50, 4 = 50, all transparent, text "abc".
landscape = (HEADER
             + bytes([0x1A, 0x47, 0x5A, 0x47, 0x34, 0x03, 0x84, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00])
             + bytes([0x01, 0x00, 0xFE, 0xFF])
             + ABC
             + bytes([0x00, 0x00, 0x02, 0x00])
             + bytes([0x00, 0x00, 0x00, 0x00, 0x32, 0x00, 0x32, 0x00])
             + TRANSPARENT * 2500)
assert len(landscape) == 10078

# Vehicle: sizes 1 = 28, 2 = 36, 3 = 50, 4 = 144, all transparent, text "abc".
head = (HEADER
        + bytes([0x1A, 0x46, 0x5A, 0x47, 0x34, 0x03, 0x85, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00])
        + bytes([0x90, 0x00, 0x32, 0x00, 0x24, 0x00, 0x1C, 0x00])
        + bytes([0xFE, 0xFF]) + ABC + bytes([0x00, 0x00]))
assert len(head) == 74
blocks = [144 * 50, 144 * 50, 36 * 72, 36 * 28, 36 * 72, 36 * 28]
offsets = [74]
for pixels in blocks:
    offsets.append(offsets[-1] + 4 * pixels)
assert offsets == [74, 28874, 57674, 68042, 72074, 82442, 86474], offsets
vehicle = head + TRANSPARENT * sum(blocks)
assert len(vehicle) == 86474

open("landscape_abc.gz4", "wb").write(landscape)
open("vehicle_abc.fz4", "wb").write(vehicle)
