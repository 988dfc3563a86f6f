#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
"""What Orca says of the colour widgets.

usage: tst_orca_colorwidgets.py HOST

HOST is the colorwidgetshost program. Inside a private D-Bus session under
Xvfb (as tst_atspi_colorwidgets.py sets it up) the script starts the AT-SPI
bus, Orca with a speech setting that needs no speech server or sound device,
and HOST. It gives the hue/saturation field, the colour triangle and the value
scale the focus in turn and presses three keys on each, and reads what Orca
would have spoken from Orca's debug log: the widget's name and its colour on
focus, the new colour in words after every key without the name again, never
a bare number after a key (on focus only the percentage that the words give),
and no content that Orca refused to speak.

Prints what Orca said. Exits with 0 when all holds, 1 when something does
not, and 77 (a skip) when Orca, at-spi2-core, pyatspi, D-Bus or Xvfb is
missing.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import tst_atspi_colorwidgets as atspi

ORCA_MODULE = '/usr/lib/python3/dist-packages/orca/orca.py'
LAUNCH = '--launch-orca'

# Orca's settings: a speech server that does not exist, so that Orca speaks to
# nobody but still logs every utterance; no braille, no sounds.
CUSTOMIZATIONS = '''import orca.settings as settings
settings.speechServerFactory = 'qt-ravlin-no-speech-server'
settings.speechFactoryModules = []
settings.enableBraille = False
settings.enableSound = False
'''

# A line of Orca's log: "SPEECH OUTPUT: 'text'", perhaps " voice=name", and
# the voice's settings.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{")
# X keysyms of the keys pressed.
KEYSYMS = dict(atspi.KEYSYMS, Down=0xff54)


def launch_orca(prefs, log):
    """Runs Orca in this process, as /usr/bin/orca does, but under the name
    of the Python interpreter: /usr/bin/orca refuses to start beside another
    Orca of the same user, such as that of a test running at the same time."""
    from orca import debug
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, 'w', buffering=1)
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


class Orca:
    """Orca in a scratch home, writing its debug log."""

    def __init__(self, python, home):
        prefs = os.path.join(home, 'orca')
        os.makedirs(prefs)
        with open(os.path.join(prefs, 'orca-customizations.py'), 'w') as f:
            f.write(CUSTOMIZATIONS)
        self.log = os.path.join(home, 'orca-debug.log')
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, 'config'),
                   XDG_DATA_HOME=os.path.join(home, 'data'), XDG_CACHE_HOME=os.path.join(home, 'cache'),
                   LANGUAGE='en', LC_ALL='C.UTF-8')
        self.output = open(os.path.join(home, 'orca-output.log'), 'w')
        self.process = subprocess.Popen([python, os.path.abspath(__file__), LAUNCH, prefs, self.log], env=env,
                                        stdout=self.output, stderr=subprocess.STDOUT)
        self.read = 0

    def lines(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def spoken(self):
        return [m.group(1) for m in map(SPOKEN.search, self.lines()) if m]

    def new_speech(self):
        """What Orca said since the last call."""
        spoken = self.spoken()
        fresh = spoken[self.read:]
        self.read = len(spoken)
        return fresh

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.output.close()


def heard(session, orca, wanted, what, timeout=15):
    """Waits until Orca has said everything in wanted (each in one utterance
    or over several); returns what it said meanwhile."""
    said = []

    def all_said():
        said.extend(orca.new_speech())
        text = ' '.join(said)
        return all(w in text for w in wanted)

    try:
        atspi.wait_for(all_said, what, timeout=timeout, pump=session.pump)
    except atspi.Failure:
        raise atspi.Failure('%s: Orca said %r' % (what, said))
    # Whatever else belongs to the same moment.
    atspi.settle(session, 0.3)
    said.extend(orca.new_speech())
    return said


BARE_NUMBER = re.compile(r'^\s*-?\d+(\.\d+)?\s*$')

# Per widget: its name, the colour on focus, and the keys with the colour
# after each. The field's Right lowers its hue by one, Down its saturation;
# the triangle's Up lowers its value by 5, Right raises its hue; the scale's
# Up raises its value by one, with the field's hue and saturation.
STEPS = (
    ('field', 'Hue and saturation', 'hue 150\u00b0, saturation 100%', (
        ('Right', 'hue 149\u00b0, saturation 100%'),
        ('Right', 'hue 148\u00b0, saturation 100%'),
        ('Down', 'hue 148\u00b0, saturation 100%'),
    )),
    ('triangle', 'Colour triangle', '#a6ce39, hue 76\u00b0, saturation 72%, value 81%', (
        ('Up', '#a2c938, hue 76\u00b0, saturation 72%, value 79%'),
        ('Up', '#9ec437, hue 76\u00b0, saturation 72%, value 77%'),
        ('Right', '#9cc437, hue 77\u00b0, saturation 72%, value 77%'),
    )),
    ('scale', 'Value', '#00642f, hue 148\u00b0, saturation 100%, value 39%', (
        ('Up', '#00652f, hue 148\u00b0, saturation 100%, value 40%'),
        ('Up', '#006630, hue 148\u00b0, saturation 100%, value 40%'),
        ('Up', '#006730, hue 148\u00b0, saturation 100%, value 40%'),
    )),
)


def scenario(session, orca, program):
    pyatspi = session.pyatspi
    # Orca's start takes a while on a busy machine.
    heard(session, orca, ['Screen reader on.'], 'Orca starting', timeout=60)
    host = atspi.Host(session, program, None)
    try:
        atspi.settle(session, 0.5)
        orca.new_speech()
        widgets = {'field': host.field, 'triangle': host.triangle, 'scale': host.scale}
        for label, name, colour, keys in STEPS:
            obj = widgets[label]
            atspi.check(obj.queryComponent().grabFocus(), 'grabFocus refused')
            said = heard(session, orca, [name, colour], 'the %s\'s name and colour on focus' % label)
            print('%s on focus: %s' % (label, ' | '.join(said)))
            # A number on its own only as the percentage that the words give.
            words = ' '.join(said)
            odd = [s for s in said if BARE_NUMBER.match(s) and s.strip() + '%' not in words]
            atspi.check(not odd, 'a bare number on focus on the %s: %s' % (label, odd))
            for key, after in keys:
                pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
                said = heard(session, orca, [after], 'the %s\'s colour after %s' % (label, key))
                print('%s after %s: %s' % (label, key, ' | '.join(said)))
                bare = [s for s in said if BARE_NUMBER.match(s)]
                atspi.check(not bare, 'a bare number after %s on the %s: %s' % (key, label, bare))
                # The name was said on arrival; after a key the colour alone.
                again = [s for s in said if s.rstrip('.') == name]
                atspi.check(not again, 'the %s\'s name again after %s' % (label, key))
    finally:
        err = host.stop()
    refused = [line for line in orca.lines() if 'bad content sent to speak()' in line]
    atspi.check(not refused, 'Orca refused content: ' + '; '.join(refused[:3]))
    warnings = [line for line in err.splitlines() if 'qt.accessibility' in line]
    atspi.check(not warnings, 'the bridge warned: ' + '; '.join(warnings))


def run_inside(program, python):
    session = atspi.Session()
    home = tempfile.mkdtemp(prefix='orca-colorwidgets-')
    orca = None
    try:
        session.start()
        orca = Orca(python, home)
        scenario(session, orca, program)
    except atspi.Failure as failure:
        print('FAIL: %s' % failure)
        if orca:
            print('Orca\'s log: ' + orca.log)
            orca.stop()
            orca = None
        return 1
    finally:
        if orca:
            orca.stop()
        session.stop()
    shutil.rmtree(home, ignore_errors=True)
    print('PASS')
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == LAUNCH:
        return launch_orca(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    if os.environ.get(atspi.INSIDE) != '1':
        if not os.path.exists(ORCA_MODULE):
            atspi.skip('Orca not found (Debian package orca)')
        return atspi.run_outside(sys.argv[1], __file__)
    return run_inside(sys.argv[1], sys.executable)


if __name__ == '__main__':
    sys.exit(main())
