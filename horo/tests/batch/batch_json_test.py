#!/usr/bin/env python3
"""horo --batch, --screen-dat and --json end to end on the real binary.

  batch_json_test.py HORO SOURCE_DIR

The JSON of every person of the approved sheets' inputs validates against
schema/horo.schema.json and equals, value by value, what the printed sheet shows
(header times, the longitude table, the dasa heading and end dates); a CSV with one bad
field a record gives exactly one error line naming the field, and the good records
around it print; SCREEN.DAT records feed a sheet whose header shows the person; JSON that
cannot be written stops the run with its reason; records through a pipe are each answered
before the next is read.
"""
import json, os, re, subprocess, sys, tempfile
import jsonschema

HORO, SRC = sys.argv[1], sys.argv[2]
SCHEMA = json.load(open(os.path.join(SRC, 'schema/horo.schema.json')))
BODIES = 'SURY CHAN KUJA BUDH GURU SUKR SANI RAHU KETU LAGN URAN NEPT PLUT GULI'.split()
MONTHS = 'JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC'.split()
failures = []
checks = [0]


def check(cond, what):
    checks[0] += 1
    if not cond:
        failures.append(what)


def run(args, stdin=b'', cwd=None):
    env = dict(os.environ, LC_ALL='C', TZ='UTC', HORO_PRINTER='printer.prn')
    p = subprocess.run([HORO] + args, input=stdin, cwd=cwd, env=env, capture_output=True)
    printed = open(os.path.join(cwd, 'printer.prn'), encoding='latin-1').read()
    return p, printed


def lines_of(path):
    out = []
    for line in open(path, encoding='utf-8'):
        obj = json.loads(line)
        jsonschema.validate(obj, SCHEMA)
        out.append(obj)
    return out


def compare_sheet(sheet, person, what):
    t = person['time']
    m = re.search(r'TIME\s+:\s*(\d+):\s*(\d+) HRS', sheet)
    check(m and t['ist_time'] == '%02d:%02d' % (int(m[1]), int(m[2])), what + ': time')
    m = re.search(r'AYANAMSA\s+:\s*(\d+):\s*(\d+):\s*(\d+)', sheet)
    check(m and [int(x) for x in m.groups()] == t['ayanamsa_dms'], what + ': ayanamsa')
    m = re.search(r'SUNRISE/S\w+:\s*(\d+):\s*(\d+)/\s*(\d+):\s*(\d+)', sheet)
    check(m and [int(m[1]), int(m[2])] == t['sunrise_hm'][:2]
          and [int(m[3]), int(m[4])] == t['sunset_hm'][:2], what + ': sunrise/sunset')
    m = re.search(r'SID(?:\.|EREAL )TIME\s*:\s*(\d+):\s*(\d+):\s*(\d+)', sheet)
    check(m and [int(x) for x in m.groups()] == t['sidereal_time_hms'], what + ': sidereal time')
    table = sheet[sheet.index('NIRAYANA LONGITUDES'):]
    table = table[:min(i for i in (table.find('PLANETS UNDER'), table.find('BHAVA('),
                                   table.find(' +---')) if i >= 0)]
    seen = 0
    for name, deg, mn in re.findall(r'\b(%s)\s+(\d+)(?::\s*|\s+)(\d+)\s+[A-Z]' % '|'.join(BODIES), table):
        b = person['bodies'][name]
        check((b['deg'], b['min']) == (int(deg), int(mn)), '%s: %s %s:%s' % (what, name, deg, mn))
        check(int(b['sidereal']) == int(deg), what + ': ' + name + ' sidereal')
        seen += 1
    check(seen >= 10, what + ': longitude table read')
    d = person['dasas']
    m = re.search(r'DASAS: (\w{4}) DASA REMAINING[^:]*:\s*(\d+) Y\w+\s+(\d+) MONTHS\s+(\d+) DAYS', sheet)
    check(m and m[1] == d['birth_lord'] and [int(m[2]), int(m[3]), int(m[4])] == d['balance_ymd'],
          what + ': dasa heading')
    rows = re.findall(r'^ ?(%s)\s*(\d+)([A-Z]{3})\s*(\d+)  ' % '|'.join(BODIES[:9]), sheet, re.M)
    ends = re.findall(r'^\s*(\d+)([A-Z]{3})\s*(\d{4})', sheet, re.M)
    got = [(int(a), b, int(c)) for _, a, b, c in rows] or [(int(a), b, int(c)) for a, b, c in ends]
    want = []
    for p in d['periods']:
        e = p['end_date']
        y, mo, dd = (int(x) for x in e['date'].split('-'))
        want.append((dd, MONTHS[mo - 1], e['sheet_year'] if rows else y))
    check(got[:8] == want, what + ': dasa end dates %s != %s' % (got[:8], want))


def test_approved_inputs():
    inputs = [os.path.join(SRC, 'horo/tests/sheet1/inputs', f)
              for f in sorted(os.listdir(os.path.join(SRC, 'horo/tests/sheet1/inputs')))]
    inputs += [os.path.join(SRC, 'horo/tests/sheet2/cases', f) for f in
               ('madras_1947.in', 'three_people.in', 'nazhi_southwest.in', 'data_error_first.in')]
    for path in inputs:
        with tempfile.TemporaryDirectory() as d:
            p, printed = run(['--json', 'out.jsonl'], open(path, 'rb').read(), d)
            check(p.returncode == 0, path + ': status')
            people = lines_of(os.path.join(d, 'out.jsonl'))
            sheets = [s for s in printed.split('HOROSCOPE OF ')[1:] if 'NIRAYANA LONGITUDES' in s]
            accepted = [x for x in people if x['accepted']]
            check(len(sheets) == len(accepted), path + ': one sheet per accepted person')
            for sheet, person in zip(sheets, accepted):
                compare_sheet(sheet, person, os.path.basename(path))
                check((person['second_sheet'] is not None) == (person['input']['report_option'] > 2),
                      path + ': second sheet')
            # Without --json not one byte changes.
            p2, printed2 = run([], open(path, 'rb').read(), d)
            check(printed2 == printed and p2.stdout == p.stdout, path + ': --json changes the run')


GOOD = 'GOOD %d,MADRAS,1947-08-15,10:30,13:05N,80:17E,310'
BAD = [  # field, the record with it
    ('date', 'X,P,1990-02-31,10:30,13N,80E,000'),
    ('date', 'X,P,15-08-1947,10:30,13N,80E,000'),
    ('year', 'X,P,2010-01-01,10:30,13N,80E,000'),
    ('time', 'X,P,1947-08-15,24:30,13N,80E,000'),
    ('time', 'X,P,1947-08-15,61:00 nazhi,13N,80E,000'),
    ('time', 'X,P,1947-08-15,noon,13N,80E,000'),
    ('latitude', 'X,P,1947-08-15,10:30,95N,80E,000'),
    ('latitude', 'X,P,1947-08-15,10:30,13X,80E,000'),
    ('longitude', 'X,P,1947-08-15,10:30,13N,180E,000'),
    ('longitude', 'X,P,1947-08-15,10:30,13N,80:75E,000'),
    ('options', 'X,P,1947-08-15,10:30,13N,80E,3x0'),
    ('name', 'X\x01,P,1947-08-15,10:30,13N,80E,000'),
]


def test_bad_fields():
    rows = ['name,place,date,time,latitude,longitude,options', GOOD % 0]
    for i, (_, rec) in enumerate(BAD):
        rows += [rec, GOOD % (i + 1)]
    with tempfile.TemporaryDirectory() as d:
        open(os.path.join(d, 'p.csv'), 'w').write('\n'.join(rows) + '\n')
        p, printed = run(['--batch', 'p.csv', '--json', '-'], b'', d)
        check(p.returncode == 4, 'bad fields: status %d' % p.returncode)
        errors = p.stderr.decode().splitlines()
        check(len(errors) == len(BAD), 'bad fields: %d error lines: %s' % (len(errors), errors))
        for (field, _), line, n in zip(BAD, errors, range(len(BAD))):
            check(line.startswith('p.csv:%d: %s: ' % (n * 2 + 3, field)), 'error line ' + line)
        check(printed.count('DATA ERRORS') == len(BAD), 'bad fields: DATA ERRORS reports')
        for i in range(len(BAD) + 1):
            check(printed.count('HOROSCOPE OF GOOD %d ' % i) == 1, 'good record %d printed' % i)
        check('ALIGN THE TOP' not in p.stdout.decode(), 'no alignment prompt')
        people = [json.loads(l) for l in p.stdout.decode().splitlines()]
        for obj in people:
            jsonschema.validate(obj, SCHEMA)
        check([o['accepted'] for o in people] == [True] + [False, True] * len(BAD), 'JSON verdicts')
        check([o['errors'][0]['field'] for o in people if not o['accepted']] == [f for f, _ in BAD],
              'JSON error fields')


def test_screen_dat():
    # Two records as birthform's record code writes them (85 bytes: name 24, place 24,
    # latitude, longitude, IST date and time, GMT date and time, type digit).
    rec = ('%-24s%-24s' % ('SCREEN PERSON', 'MADRAS') + '01305N08017E' + '15081947' + '1030'
           + '150819470500' + '1')
    bad = ('%-24s%-24s' % ('NOBODY', 'X') + '09500N08017E' + '15081947' + '1030'
           + '150819470500' + '1')
    with tempfile.TemporaryDirectory() as d:
        open(os.path.join(d, 'SCREEN.DAT'), 'w').write(rec + '\r\n' + bad + '\r\n')
        p, printed = run(['--screen-dat', 'SCREEN.DAT', '--options', '100'], b'', d)
        check(p.returncode == 4, 'screen-dat status %d %s' % (p.returncode, p.stderr))
        check('HOROSCOPE OF SCREEN PERSON' in printed, 'screen-dat sheet header')
        check('DATE OF BIRTH : 15- 8-1947' in printed and 'MADRAS' in printed, 'screen-dat data')
        check(p.stderr.decode().startswith('SCREEN.DAT:2: latitude: 95 is beyond 66 degrees'),
              'screen-dat error ' + p.stderr.decode())


def julian_day_ut(y, m, d, hours_ist):
    # Fliegel and Van Flandern, Gregorian; the IST clock less 5.5 hours.
    a = (14 - m) // 12
    yy, mm = y + 4800 - a, m + 12 * a - 3
    jdn = d + (153 * mm + 2) // 5 + 365 * yy + yy // 4 - yy // 100 + yy // 400 - 32045
    return jdn - 0.5 + (hours_ist - 5.5) / 24


def test_wider_years():
    # A birth of today: refused by the sheet's own years, accepted with --years, and its
    # positions within the bounds of the swetest comparison (horo/ACCURACY.md).
    rows = 'name,place,date,time,latitude,longitude,options\nTODAY,MADRAS,2026-06-15,10:30,13:05N,80:17E,310\n'
    bounds = {'SURY': ('Sun', .05), 'CHAN': ('Moon', .12), 'KUJA': ('Mars', .08),
              'BUDH': ('Mercury', .08), 'GURU': ('Jupiter', .08), 'SUKR': ('Venus', .08),
              'SANI': ('Saturn', .08), 'RAHU': ('mean Node', .02), 'URAN': ('Uranus', .25),
              'NEPT': ('Neptune', .8), 'PLUT': ('Pluto', .8)}
    with tempfile.TemporaryDirectory() as d:
        open(os.path.join(d, 'p.csv'), 'w').write(rows)
        p, printed = run(['--batch', 'p.csv'], b'', d)
        check(p.returncode == 4 and 'year: 2026 is outside 1800-2000' in p.stderr.decode(),
              'years: 2026 refused without --years: %d %s' % (p.returncode, p.stderr))
        p, printed = run(['--batch', 'p.csv', '--years', '2001-2050', '--json', '-'], b'', d)
        check(p.returncode == 0 and 'HOROSCOPE OF TODAY' in printed,
              'years: 2026 printed with --years: %d %s' % (p.returncode, p.stderr))
        person = json.loads(p.stdout.decode().splitlines()[0])
        jd = julian_day_ut(2026, 6, 15, 10.5)
        swe = subprocess.run(['swetest', '-bj%.8f' % jd, '-ut', '-p0123456789m', '-fPl',
                              '-head', '-sid1', '-emos'], capture_output=True, text=True).stdout
        ref = {}
        for line in swe.splitlines():
            m = re.match(r'(\S+(?: Node)?)\s+(-?[0-9.]+)$', line.strip())
            if m:
                ref[m.group(1)] = float(m.group(2))
        for body, (name, bound) in bounds.items():
            ours = person['bodies'][body]['sidereal']
            diff = abs((ours - ref.get(name, 1e9) + 180) % 360 - 180)
            check(diff <= bound, 'years: %s %.4f off swetest (bound %.2f)' % (body, diff, bound))


def test_json_that_cannot_be_written():
    # Lines the disk does not take (written by the worker threads) end the run with the
    # stop status and the reason, never as a success.
    rows = ['name,place,date,time,latitude,longitude,options'] + [GOOD % i for i in range(40)]
    with tempfile.TemporaryDirectory() as d:
        open(os.path.join(d, 'p.csv'), 'w').write('\n'.join(rows) + '\n')
        env = dict(os.environ, LC_ALL='C', TZ='UTC', HORO_PRINTER='printer.prn')
        with open('/dev/full', 'wb') as full:
            p = subprocess.run([HORO, '--batch', 'p.csv', '--json', '-'], cwd=d, env=env,
                               stdout=full, stderr=subprocess.PIPE)
        check(p.returncode == 2 and
              p.stderr.decode() == 'horo: --json -: No space left on device\n',
              'json to a full disk: %d %s' % (p.returncode, p.stderr))


def test_records_through_a_pipe_each_answered_at_once():
    # From a pipe nothing is read ahead or held back: a person's JSON line comes before the
    # next record is sent (whoever feeds the pipe may wait for it).
    import select
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, LC_ALL='C', TZ='UTC', HORO_PRINTER='printer.prn')
        p = subprocess.Popen([HORO, '--batch', '-', '--json', '-'], cwd=d, env=env,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
        p.stdin.write(b'name,place,date,time,latitude,longitude,options\n' +
                      (GOOD % 1).encode() + b'\n')
        p.stdin.flush()
        ready, _, _ = select.select([p.stdout], [], [], 30)
        first = json.loads(p.stdout.readline()) if ready else None
        check(first is not None and first['input']['name'] == 'GOOD 1',
              'pipe: the first line before the second record')
        p.stdin.write((GOOD % 2).encode() + b'\n')
        p.stdin.close()
        rest = [json.loads(l) for l in p.stdout.read().splitlines()]
        check(p.wait() == 0 and [o['input']['name'] for o in rest] == ['GOOD 2'],
              'pipe: the second line after the second record')


for test in (test_approved_inputs, test_bad_fields, test_screen_dat, test_wider_years,
             test_json_that_cannot_be_written, test_records_through_a_pipe_each_answered_at_once):
    test()
print('%d checks, %d failed' % (checks[0], len(failures)))
for f in failures:
    print('FAIL:', f)
sys.exit(1 if failures else 0)
