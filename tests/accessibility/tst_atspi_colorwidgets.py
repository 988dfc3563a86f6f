#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
"""The colour widgets as a screen reader sees them over AT-SPI.

usage: tst_atspi_colorwidgets.py HOST

HOST is the colorwidgetshost program. The script runs itself again inside a
private D-Bus session (dbus-run-session), starts Xvfb and the AT-SPI bus
there, and starts HOST with Qt's accessibility on. Through pyatspi, as a
screen reader would, it reads the role, name and colour text of the colour
triangle, the hue/saturation field and the value scale, gives each the focus,
presses a key, and checks the new text and the event that announced it. In
German and French it reads the names and colour texts again. HOST must not
print a warning of Qt's AT-SPI bridge at any of this.

Prints what it read. Exits with 0 when all holds, 1 when something does not,
and 77 (a skip) when at-spi2-core, pyatspi, D-Bus or Xvfb is missing.
"""

import os
import select
import shutil
import subprocess
import sys
import time

SKIP = 77
INSIDE = 'QT_RAVLIN_ATSPI_SESSION'
BUS_LAUNCHER = '/usr/libexec/at-spi-bus-launcher'
SYSTEM_PYTHON = '/usr/bin/python3'


def skip(reason):
    print('SKIP: ' + reason)
    sys.exit(SKIP)


def has_pyatspi():
    try:
        import pyatspi  # noqa: F401 (only whether it is there)
    except ImportError:
        return False
    return True


def run_outside(host, script=__file__):
    """Finds the tools, then runs the script (this one or another test built
    on it) again in a private session."""
    for tool in ('dbus-run-session', 'Xvfb'):
        if not shutil.which(tool):
            skip(tool + ' not found (Debian packages dbus, xvfb)')
    if not os.access(BUS_LAUNCHER, os.X_OK):
        skip(BUS_LAUNCHER + ' not found (Debian package at-spi2-core)')
    python = sys.executable
    if not has_pyatspi():
        # pyatspi comes with the system's Python; another one may be first on PATH.
        if os.path.realpath(python) != SYSTEM_PYTHON and os.access(SYSTEM_PYTHON, os.X_OK) and \
                subprocess.run([SYSTEM_PYTHON, '-c', 'import pyatspi'], capture_output=True).returncode == 0:
            python = SYSTEM_PYTHON
        else:
            skip('pyatspi not found (Debian package python3-pyatspi)')
    env = dict(os.environ, **{INSIDE: '1'})
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'AT_SPI_BUS_ADDRESS', 'DBUS_SESSION_BUS_ADDRESS'):
        env.pop(name, None)
    return subprocess.run(['dbus-run-session', '--', python, os.path.abspath(script), host],
                          env=env).returncode


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(predicate, what, timeout=20.0, pump=None):
    deadline = time.monotonic() + timeout
    while True:
        if pump:
            pump()
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure('timed out waiting for ' + what)
        time.sleep(0.05)


def start_xvfb():
    """Xvfb on a free display. -noreset: without it Xvfb clears the root
    window's properties, the AT-SPI bus address among them, whenever its last
    client leaves."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-noreset', '-nolisten', 'tcp',
                             '-screen', '0', '1024x768x24'],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        raise Failure('Xvfb did not start')
    return xvfb, ':' + number


class Session:
    """Xvfb, the AT-SPI bus and the listening end of a screen reader."""

    def __init__(self):
        self.processes = []
        self.events = []

    def start(self):
        xvfb, display = start_xvfb()
        self.processes.append(xvfb)
        os.environ['DISPLAY'] = display
        launcher = subprocess.Popen([BUS_LAUNCHER, '--launch-immediately'],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(launcher)
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def bus_up():
            try:
                reply = bus.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress',
                                      None, GLib.VariantType('(s)'), Gio.DBusCallFlags.NONE, 1000, None)
            except GLib.Error:
                return None
            return reply.unpack()[0]

        os.environ['AT_SPI_BUS_ADDRESS'] = wait_for(bus_up, 'the AT-SPI bus')
        # Only now: pyatspi connects to the AT-SPI bus when it is imported.
        import pyatspi
        self.pyatspi = pyatspi
        for kind in ('object:property-change', 'object:value-changed', 'object:state-changed:focused'):
            pyatspi.Registry.registerEventListener(self.events.append, kind)

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


class Host:
    """The host program, started with accessibility on."""

    def __init__(self, session, program, language):
        self.session = session
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb',
                   QT_ACCESSIBILITY='1', LANGUAGE=language or 'en', LC_ALL='C.UTF-8')
        env.pop('QT_SCALE_FACTOR', None)
        # The host finds the AT-SPI bus as on a desktop, through the session
        # bus (Qt 6.4 does not start its bridge on a bus given by variable).
        env.pop('AT_SPI_BUS_ADDRESS', None)
        self.process = subprocess.Popen([program] + ([language] if language else []), env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 60)
        line = self.process.stdout.readline().strip() if ready else ''
        if line != 'ready':
            raise Failure('the host did not start: %r; it printed: %s' % (line, self.stop()))
        pyatspi = session.pyatspi

        def find_app():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == 'colorwidgetshost':
                    return app
            return None

        try:
            self.app = wait_for(find_app, 'the host on the AT-SPI bus', pump=session.pump)
            choosers = wait_for(lambda: self.find(pyatspi.ROLE_COLOR_CHOOSER, 2), 'two colour choosers',
                                pump=session.pump)
        except Failure as failure:
            names = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
            raise Failure('%s; on the bus: %s; the host printed: %s' % (failure, names, self.stop()))
        self.triangle, self.field = choosers
        self.scale = self.find(pyatspi.ROLE_SLIDER, 1)[0]

    def find(self, role, count):
        found = []

        def walk(node):
            for child in node:
                if child is None:
                    continue
                if child.getRole() == role:
                    found.append(child)
                walk(child)

        walk(self.app)
        return found if len(found) == count else None

    def stop(self):
        self.process.terminate()
        try:
            _, err = self.process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, err = self.process.communicate()
        return err


def reading(obj):
    """What a screen reader reads of obj: role, name, description, value."""
    parts = ['role "%s"' % obj.getRoleName(), 'name "%s"' % obj.name, 'description "%s"' % obj.description]
    try:
        value = obj.queryValue()
    except NotImplementedError:
        parts.append('no value interface')
    else:
        parts.append('value %g of %g..%g' % (value.currentValue, value.minimumValue, value.maximumValue))
    try:
        obj.queryText()
    except NotImplementedError:
        pass
    else:
        parts.append('text interface')
    return ', '.join(parts)


# X keysyms of the keys pressed.
KEYSYMS = {'Up': 0xff52, 'Right': 0xff53}


def press(session, obj, key):
    """Gives obj the focus as a screen reader can, then presses the key."""
    pyatspi = session.pyatspi
    check(obj.queryComponent().grabFocus(), 'grabFocus refused')
    wait_for(lambda: obj.getState().contains(pyatspi.STATE_FOCUSED), 'the focus', pump=session.pump)
    del session.events[:]
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)


def changes_of(session, obj, kind):
    """The events of the kind from obj. Qt's bridge (5.15, 6.4) sends the
    object itself, not the new text, as a description change's data; libatspi
    then drops the description it holds, so a reading after the event is new."""
    return [e for e in session.events if e.type == kind and e.source == obj]


def settle(session, seconds=0.3):
    """Lets late events come in."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        session.pump()
        time.sleep(0.02)


def scenario(session, program):
    host = Host(session, program, None)
    try:
        for label, obj in (('triangle', host.triangle), ('field', host.field), ('scale', host.scale)):
            print('%s before: %s' % (label, reading(obj)))

        check(host.triangle.name == 'Colour triangle', 'triangle name')
        check(host.triangle.description == '#a6ce39, hue 76\u00b0, saturation 72%, value 81%',
              'triangle colour')
        check(host.field.name == 'Hue and saturation', 'field name')
        check(host.field.description == 'hue 150\u00b0, saturation 100%', 'field colour')
        check(host.scale.name == 'Value', 'scale name')
        check(host.scale.description == '#4a643d, hue 100\u00b0, saturation 39%, value 39%', 'scale colour')
        check(host.scale.queryValue().currentValue == 39, 'scale value')

        description = 'object:property-change:accessible-description'
        # Up lowers the triangle's value by 5.
        press(session, host.triangle, 'Up')
        wait_for(lambda: changes_of(session, host.triangle, description), 'the triangle\'s change',
                 pump=session.pump)
        print('triangle after Up: %s' % reading(host.triangle))
        event = changes_of(session, host.triangle, description)[-1]
        print('  event %s from %s' % (event.type, event.source))
        check(host.triangle.description == '#a2c938, hue 76\u00b0, saturation 72%, value 79%',
              'triangle colour after Up: ' + host.triangle.description)
        settle(session)
        check(len(changes_of(session, host.triangle, description)) == 1, 'one announcement of the triangle')

        # Right moves the field's hue down by one; the scale follows.
        press(session, host.field, 'Right')
        wait_for(lambda: changes_of(session, host.field, description), 'the field\'s change', pump=session.pump)
        print('field after Right: %s' % reading(host.field))
        event = changes_of(session, host.field, description)[-1]
        print('  event %s from %s' % (event.type, event.source))
        check(host.field.description == 'hue 149\u00b0, saturation 100%',
              'field colour after Right: ' + host.field.description)
        settle(session)
        check(len(changes_of(session, host.field, description)) == 1, 'one announcement of the field')
        wait_for(lambda: 'hue 149' in host.scale.description, 'the scale following the field', pump=session.pump)

        # Up raises the scale's value by one, from 39 to 40 percent: a value
        # change and new words.
        press(session, host.scale, 'Up')
        wait_for(lambda: changes_of(session, host.scale, description), 'the scale\'s change', pump=session.pump)
        wait_for(lambda: changes_of(session, host.scale, 'object:property-change:accessible-value'),
                 'the scale\'s value change', pump=session.pump)
        print('scale after Up: %s' % reading(host.scale))
        event = changes_of(session, host.scale, description)[-1]
        print('  event %s from %s' % (event.type, event.source))
        check(host.scale.queryValue().currentValue == 40,
              'scale value after Up: %g' % host.scale.queryValue().currentValue)
        settle(session)
        check(len(changes_of(session, host.scale, description)) == 1, 'one announcement of the scale')
    finally:
        err = host.stop()
    warnings = [line for line in err.splitlines() if 'qt.accessibility.atspi' in line]
    check(not warnings, 'the bridge warned: ' + '; '.join(warnings))


def translated(session, program, language, names):
    host = Host(session, program, language)
    try:
        for label, obj in (('triangle', host.triangle), ('field', host.field), ('scale', host.scale)):
            print('%s (%s): %s' % (label, language, reading(obj)))
        check([host.triangle.name, host.field.name, host.scale.name] == names[:3],
              'names in %s: %s' % (language, [host.triangle.name, host.field.name, host.scale.name]))
        check(names[3] in host.triangle.description, 'colour words in %s: %s' % (language,
                                                                                 host.triangle.description))
    finally:
        host.stop()


def run_inside(program):
    session = Session()
    try:
        session.start()
        scenario(session, program)
        translated(session, program, 'de', ['Farbdreieck', 'Farbton und Sättigung', 'Hellwert', 'Farbton 76'])
        translated(session, program, 'fr', ['Triangle de couleurs', 'Teinte et saturation', 'Valeur', 'teinte 76'])
    except Failure as failure:
        print('FAIL: %s' % failure)
        return 1
    finally:
        session.stop()
    print('PASS')
    return 0


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    if os.environ.get(INSIDE) != '1':
        return run_outside(sys.argv[1])
    return run_inside(sys.argv[1])


if __name__ == '__main__':
    sys.exit(main())
