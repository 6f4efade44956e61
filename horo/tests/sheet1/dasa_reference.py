#!/usr/bin/env python3
"""Independent calculation of the Vimsottari dasa table, used to check the dasa blocks of
the approved sheets and the expected rows of the unit tests by hand.

Usage: dasa_reference.py MOON_DEG DAY MONTH YEAR [--f32]

Without --f32 the periods are worked in exact rational arithmetic (a nakshatra is exactly
40/3 degrees, every month a twelfth of a year, February 28 days): the result is the ideal
table, which the program's single-precision table must match to within a day or so.
With --f32 every stored value is rounded to a 32-bit real as the program stores it, which
reproduces the printed table digit for digit.

Prints the birth dasa lord with the years, months and days left at birth, then one line
per dasa: lord, end date (day month year), and each listed bhukti as lord day month year.
"""
import struct
import sys
from fractions import Fraction

NAMES = ["SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI", "RAHU", "KETU"]
ORDER = [9, 6, 1, 2, 3, 8, 5, 7, 4]
YEARS = {1: 6, 2: 10, 3: 7, 4: 17, 5: 16, 6: 20, 7: 19, 8: 18, 9: 7}
MDAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MONTHS = "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC".split()


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def table(moon, day, month, year, single):
    r32 = f32 if single else (lambda v: v)
    span = f32(13.333333) if single else Fraction(40, 3)
    L = f32(moon) if single else Fraction(moon)
    w = int(L)
    x = r32(L - 120 * (w // 120))
    p = int(x / span + 1)
    lord = ORDER[p - 1]
    r = r32((p * span - x) / span * YEARS[lord])
    yrs = int(r)
    m = r32((r - yrs) * 12)
    mos = int(m)
    dys = int((m - mos) * 30)
    out = [f"{NAMES[lord - 1]} {yrs} {mos} {dys}"]
    t = r32(year + ((month - 1) + Fraction(day, MDAYS[month - 1])) / 12) if not single else \
        f32(year + ((month - 1) + day / MDAYS[month - 1]) / 12.0)

    def date(e):
        y = int(e)
        f = r32((e - y) * 12)
        mo = int(f + 1)
        d = int((f - mo + 1) * MDAYS[mo - 1])
        return f"{max(d, 1)} {MONTHS[mo - 1]} {y}"

    start, length = t, r
    for k in range(8):
        if k:
            p = p % 9 + 1
            length = YEARS[ORDER[p - 1]]
        lord = ORDER[p - 1]
        end = r32(start + length)
        slots = []
        e, q = end, p
        for slot in range(9, 0, -1):
            q = 9 if q == 1 else q - 1
            bl = ORDER[q - 1]
            slots.append(f"{NAMES[bl - 1]} {date(e)}")
            if slot == 1:
                break
            e = r32(e - Fraction(YEARS[bl] * YEARS[lord], 120)) if not single else \
                f32(e - YEARS[bl] * YEARS[lord] / 120.0)
            if e <= start:
                break
        out.append(f"{NAMES[lord - 1]} ends {date(end)}: " + ", ".join(reversed(slots)))
        start = end
    return out


if __name__ == "__main__":
    moon, day, month, year = float(sys.argv[1]), *map(int, sys.argv[2:5])
    single = "--f32" in sys.argv
    print("\n".join(table(moon, day, month, year, single)))
