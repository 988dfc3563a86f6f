// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTSINGLEAPPLICATION_H
#define QT_RAVLIN_GUI_QTSINGLEAPPLICATION_H

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QApplication>

class QWidget;
class QtLocalPeer;

/**
 * @brief A QApplication that runs once per application id.
 *
 * Construct it in place of QApplication. The first call of isRunning(),
 * initialize() or sendMessage() decides the role of the process: either it
 * becomes the running instance, which holds the application's lock until it
 * is destroyed and listens for messages, or another process already runs and
 * this one is secondary and may send it messages.
 *
 * Processes see each other when they share the application id and the user
 * session; processes of other users never see, reach or replace the running
 * instance. On systems other than Windows the socket and the lock file lie in
 * one directory private to the user ("/run/user/<uid>/qt-ravlin", else
 * "<home>/.qt-ravlin-<host>"), chosen from the user id alone, so every process
 * of a user meets there whatever its XDG_RUNTIME_DIR, TMPDIR or working
 * directory. When no such directory is safe to use, or the lock cannot be
 * taken because of an error, one warning says so and the process runs as an
 * independent instance: isRunning() returns false and sendMessage() false.
 * Every message travels over its own local socket connection and is
 * acknowledged by the running instance; message texts of up to 64 MiB in
 * UTF-8 are accepted, longer ones are refused by the running instance.
 *
 * A process that never calls one of those three holds no lock and receives
 * nothing, and later processes do not count it as running.
 *
 * All of it runs on the GUI thread: sendMessage() blocks it while it waits
 * (at most three times its timeout plus 250 ms). The running instance never
 * blocks: it reads any number of incoming messages side by side from the
 * event loop, at most 64 connections at a time (a newer one makes the one
 * that has been silent longest give way), and emits them in the order their
 * texts arrived in full. A sender that stalls is given up on, and nothing of
 * its message is emitted: the running instance waits at most 30 s for the
 * length, 2 s for each further piece of the text, and 5 s plus 2 s per MiB
 * for the whole text.
 */
class QT_RAVLIN_GUI_EXPORT QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    /**
     * Constructs the application with an id derived from the application
     * file path (in lower case), so all processes of one executable see each
     * other. The flag is handed to QApplication as its third argument (1 for
     * true, 0 for false). Neither locks nor listens.
     */
    QtSingleApplication(int &argc, char **argv, bool GUIenabled = true);
    /**
     * Constructs the application with the given id; an empty id is derived
     * from the application file path exactly as by the other constructor.
     * Neither locks nor listens.
     */
    QtSingleApplication(const QString &id, int &argc, char **argv);
    /** Releases the lock and stops listening. */
    ~QtSingleApplication() override;

    /**
     * @return true when another process of this application already runs.
     * When it returns false this process is (or has just become) the running
     * instance and receives messages, or, after one warning, an independent
     * instance because the single-instance support cannot work here. A
     * secondary process that asks again after the running instance ended
     * becomes the running instance.
     */
    bool isRunning();
    /** Claims first place exactly as isRunning() does; the argument is unused. */
    void initialize(bool dummy = true);
    /** @return the id given at construction, or the lower-case application file path when it was empty. */
    QString id() const;

    /**
     * Stores the window that activateWindow() brings back; null clears it.
     * With @p activateOnMessage true, every received message also calls
     * activateWindow() (after the messageReceived() receivers have run); each
     * such call adds one more activation per message. With false, all of
     * those activations are removed and the window stays stored. A window
     * that is destroyed is forgotten.
     */
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    /** @return the stored activation window, or null. */
    QWidget *activationWindow() const;

    /**
     * @return true while messageReceived() is being emitted for a message
     * whose launch handed over a proof of the user's action (an activation
     * token or startup id on the free desktops), with which activateWindow()
     * asks the window system to let the window take the focus; false at any
     * other time, and on Windows, where the launch hands over the right to
     * set the foreground window instead.
     */
    bool messageHasActivationProof() const;

    /**
     * Hands @p message to the running instance of @p appId before this
     * launch builds any application object, so that a second launch can
     * end at once, without connecting to the display or showing anything.
     * Callable before (and without) any QCoreApplication; call it first in
     * main() and construct the application as usual when it returns false:
     *
     * @code
     * if (QtSingleApplication::sendToRunningInstance(message))
     *     return 0;
     * QtSingleApplication app(argc, argv);
     * @endcode
     *
     * An empty @p appId stands for the id the constructors derive from the
     * executable's path; where that cannot be told without an application
     * object (systems other than Linux and Windows) the call returns false.
     * The message travels with this launch's proof of the user's action as
     * far as it can be had without a display connection: the launcher's
     * startup id (DESKTOP_STARTUP_ID) and activation token
     * (XDG_ACTIVATION_TOKEN) from the environment, which a successful call
     * takes out of it; on Windows the right to set the foreground window.
     * The same checks as sendMessage() apply: the user's private directory,
     * a server of this user only (a warning and false otherwise).
     *
     * @param message the text, of up to 64 MiB in UTF-8 (longer ones are
     * refused by the running instance).
     * @param appId the application id; empty for the derived one.
     * @param timeout half of it for the connection, then up to @p timeout ms
     * for the message to be written and again for the reply; negative: the
     * write and the reply wait without limit.
     * @return true once the running instance acknowledged the message; false
     * at once, having taken no lock and changed nothing, when no running
     * instance answers (none runs, or it has not started listening yet:
     * the application constructed afterwards finds it as usual), and false
     * with nothing sent when called in the running instance itself.
     */
    static bool sendToRunningInstance(const QString &message, const QString &appId = QString(), int timeout = 5000);

public Q_SLOTS:
    /**
     * Sends @p message to the running instance and waits for its
     * acknowledgement: two connection attempts of @p timeout / 2 ms each with
     * a 250 ms pause between, then up to @p timeout ms for the message to be
     * written and again for the reply. A negative timeout lets the write and
     * the reply wait without limit (QLocalSocket's convention), so a running
     * instance that hangs would block the caller for good.
     * @return true only when the running instance acknowledged the message;
     * false in the running instance itself (nothing is sent), false when
     * the process had not asked yet and becomes the running instance now,
     * false in an independent instance, and false, with a warning and
     * nothing sent, when the server found belongs to another user.
     */
    bool sendMessage(const QString &message, int timeout = 5000);
    /**
     * Clears the minimized state of the activation window (keeping maximized
     * or full screen), raises and activates it. Does nothing without a window.
     * Called for a message, it hands the window system the proof of the
     * user's action that came with that message, so that the window comes to
     * the front where focus-stealing prevention would otherwise only mark it
     * (KWin, Mutter, Wayland compositors, Windows). Where the window system
     * offers no activation (Wayland without xdg-activation) the window is
     * only raised as far as it allows. The debug category
     * "qt.ravlin.activation" says what was tried.
     */
    void activateWindow();

Q_SIGNALS:
    /** Emitted in the running instance for every message received in full. */
    void messageReceived(const QString &message);

private:
    void sysInit(const QString &appId);

    QtLocalPeer *m_peer;
    QPointer<QWidget> m_activation_window;
};

#endif
