#!/usr/bin/python3
"""Mail sent by test scripts, received by a real SMTP server on this machine.

Each case builds a one-question test whose "onstart" handler sets the mail
settings and mails, runs the client headless under a drive script that
answers the e-mail window and the messages, and looks at what the server
(aiosmtpd on 127.0.0.1, at a free port) received.

    MailTest.py --kvc KVC --kvpack KVPACK --examples EXAMPLES --work DIR
"""

import argparse
import base64
import email
import email.policy
import os
import shutil
import socket
import subprocess
import sys
import threading
import unittest

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

ARGS = None
SENDER = "student@example.org"
TEACHER = "teacher@example.org"
USER = "teacher"
PASSWORD = "pw-Zq8-never-shown"

TEST_SOURCE = """\
header:
  test_name: Mail Results
  total_points: 100
  passing_score: 50
  ask_question_count: false
  shuffle_questions: false
  feedback_correct: false
  feedback_incorrect: false
  show_report: false
questions:
  - id: "1"
    category: Sums
    text: What is 1 + 1?
    choices:
      - text: "2"
        correct: true
      - "3"
script: |
  onstart
{lines}
  end onstart
{handlers}
"""

# After the mail: answer the one question and finish.
FINISH = """\
expect test
set test.chkAnswer[1].Value "1"
click test.cmdNext
"""

# The client after a failed delivery: the error, then the retry question.
REFUSED_NO_RETRY = """\
expect msgbox
echo error: ${msgbox.lblTitle.Caption}: ${msgbox.lblMessage.Text}
click msgbox.cmdOK
expect prompt
echo retry: ${prompt.lblTitle.Caption}: ${prompt.lblMessage.Text}
click prompt.cmdNO
expect email
echo status: ${email.lblStatus.Caption}
assert email.cmdOK.Enabled == "True"
click email.cmdOK
"""

SENT = """\
expect email
assert email.lblStatus.Caption == "Email procedure complete."
assert email.cmdOK.Enabled == "True"
click email.cmdOK
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Recorder:
    """Keeps every accepted message; refuses some recipients as a real server would."""

    def __init__(self):
        self.messages = []
        self.refused_once = set()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("nobody@"):
            return "550 5.1.1 no such user"
        if address.startswith("flaky@") and address not in self.refused_once:
            self.refused_once.add(address)
            return "451 4.3.0 try again later"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if any(r.startswith("full@") for r in envelope.rcpt_tos):
            return "552 5.2.2 mailbox full"
        self.messages.append(envelope)
        return "250 Message accepted for delivery"


def check_login(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword) and auth_data.login == USER.encode() \
            and auth_data.password == PASSWORD.encode():
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


class SilentListener:
    """Accepts connections, counts them and never says a word."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.sock.settimeout(0.2)
        self.port = self.sock.getsockname()[1]
        self.accepted = 0
        self.running = True
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        held = []
        while self.running:
            try:
                conn, _ = self.sock.accept()
                self.accepted += 1
                held.append(conn)
            except socket.timeout:
                pass
        for conn in held:
            conn.close()

    def stop(self):
        self.running = False
        self.thread.join()
        self.sock.close()


class ClientCase(unittest.TestCase):
    """A server of its own for each case, and the client run against it."""

    server_options = {}

    def setUp(self):
        self.recorder = Recorder()
        # The free port may be taken by a test running beside this one before the
        # server binds it: then another one is tried.
        for attempt in range(10):
            self.port = free_port()
            self.server = Controller(self.recorder, hostname="127.0.0.1", port=self.port, **self.server_options)
            try:
                self.server.start()
                break
            except OSError:
                if attempt == 9:
                    raise

    def tearDown(self):
        self.server.stop()

    def run_client(self, lines, drive, files=None, env=None, platform="headless", source_text=None,
                   finish=FINISH, handlers=()):
        """Builds the test, runs the client on it; gives the run and the folder."""
        work = os.path.join(ARGS.work, self.id().rsplit(".", 1)[-1])
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(os.path.join(work, "program"))
        source = os.path.join(work, "test.yaml")
        for name, data in (files or {}).items():
            with open(os.path.join(work, name), "wb") as out:
                out.write(data)
        with open(source, "w") as out:
            out.write(source_text or TEST_SOURCE.format(lines="\n".join("  " + line for line in lines),
                                                        handlers="\n".join("  " + line for line in handlers)))
        folder = os.path.join(work, "test")
        subprocess.run([ARGS.kvpack, "build", source, folder], check=True, capture_output=True)
        for name, data in (files or {}).items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        drive_file = os.path.join(work, "steps.drive")
        with open(drive_file, "w") as out:
            out.write(drive.replace("@WORK@", work) + finish)
        run = subprocess.run([ARGS.kvc, "--platform", platform, "--drive", drive_file, folder + "/"],
                             cwd=os.path.join(work, "program"), capture_output=True, text=True,
                             errors="replace", timeout=120, env=env)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertFalse([n for n in os.listdir(folder) if n.startswith("_")], "the copy is left behind")
        return run, folder

    def settings(self, to=TEACHER, server=None):
        return ["%SMTP% = " + (server or "127.0.0.1:%d" % self.port), "%MAILTO% = " + to,
                "%MAILFROM% = " + SENDER]

    @staticmethod
    def parse(envelope):
        return email.message_from_bytes(envelope.content, policy=email.policy.compat32)

    @staticmethod
    def parts(message):
        texts = [p for p in message.walk() if p.get_content_type() == "text/plain"]
        files = [p for p in message.walk() if p.get_content_type() == "application/octet-stream"]
        return texts, files


class MailTest(ClientCase):
    def test_file_and_text_reach_the_server(self):
        result = b"Result of $TEST.NAME: well done\r\nSecond line\r\n"
        run, folder = self.run_client(
            self.settings() + ["mailfile result.txt", "email.mailtext result.txt"], SENT + SENT,
            files={"result.txt": result})
        self.assertEqual(len(self.recorder.messages), 2)
        attached, texted = self.recorder.messages
        expanded = b"Result of Mail Results: well done\r\nSecond line\r\n"
        for envelope in (attached, texted):
            self.assertEqual(envelope.mail_from, SENDER)
            self.assertEqual(envelope.rcpt_tos, [TEACHER])
            message = self.parse(envelope)
            self.assertEqual(message["From"], "student <%s>" % SENDER)
            self.assertEqual(message["To"], "<%s>" % TEACHER)
            self.assertEqual(message["Subject"], "Korvel Automated Email")
            self.assertEqual(message.get_content_type(), "multipart/mixed")

        texts, files = self.parts(self.parse(attached))
        self.assertEqual(len(files), 1)
        self.assertEqual(files[0].get_param("name"), "_result.txt")
        self.assertEqual(files[0].get_payload(decode=True), expanded)
        lines = files[0].get_payload().splitlines()
        self.assertTrue(all(len(line) == 72 for line in lines[:-1]), lines)
        self.assertEqual(texts[0].get_payload(decode=True).strip(), b"")

        texts, files = self.parts(self.parse(texted))
        self.assertEqual(files, [])
        self.assertEqual(texts[0].get_payload(decode=True).rstrip(b"\r\n"), expanded.rstrip(b"\r\n"))

    def test_binary_and_large_attachments_arrive_whole(self):
        # Letters, "$", "%", "#" and line ends left out: the statement expands
        # the file and joins its lines, which would change those.
        binary = bytes(b for b in range(256) if not chr(b).isalpha() and b not in b"$%#\r\n") * 3
        large = (b"0123456789 " * 95 + b"\r\n") * 9600  # 10 MB
        self.run_client(self.settings() + ["mailfile data.bin", "mailfile large.txt"], SENT + SENT,
                        files={"data.bin": binary, "large.txt": large})
        self.assertEqual(len(self.recorder.messages), 2)
        decoded = [self.parts(self.parse(e))[1][0].get_payload(decode=True) for e in self.recorder.messages]
        self.assertEqual(decoded[0], binary + b"\r\n")
        self.assertEqual(decoded[1], large)

    def test_refusals_are_reported_with_the_reply(self):
        cases = [
            ("nobody@example.org", "550 5.1.1 no such user"),
            ("full@example.org", "552 5.2.2 mailbox full"),
        ]
        for to, reply in cases:
            with self.subTest(to=to):
                run, _ = self.run_client(self.settings(to=to) + ["mailtext result.txt"], REFUSED_NO_RETRY,
                                         files={"result.txt": b"text\r\n"})
                self.assertIn("error: Email Error: There has been an error sending the email.", run.stdout)
                self.assertIn(reply, run.stdout)
                self.assertIn("retry: Email: Would you like to try sending the email again?", run.stdout)
                self.assertIn("status: The email was not sent.", run.stdout)
                self.assertNotIn("Email procedure complete.", run.stdout)
        self.assertEqual(self.recorder.messages, [])

    def test_retry_sends_again(self):
        drive = """\
expect msgbox
echo error: ${msgbox.lblMessage.Text}
click msgbox.cmdOK
expect prompt
click prompt.cmdYES
""" + SENT
        run, _ = self.run_client(self.settings(to="flaky@example.org") + ["mailtext result.txt"], drive,
                                 files={"result.txt": b"second try\r\n"})
        self.assertIn("451 4.3.0 try again later", run.stdout)
        self.assertEqual(len(self.recorder.messages), 1)

    def test_no_server_is_a_connection_error(self):
        # A bound socket that does not listen refuses connections and keeps the
        # port from any other program while the case runs.
        holder = socket.socket()
        self.addCleanup(holder.close)
        holder.bind(("127.0.0.1", 0))
        closed = holder.getsockname()[1]
        for server in ("127.0.0.1:%d" % closed, "no-such-host.invalid"):
            with self.subTest(server=server):
                run, _ = self.run_client(self.settings(server=server) + ["mailtext result.txt"],
                                         REFUSED_NO_RETRY, files={"result.txt": b"text\r\n"})
                self.assertRegex(run.stdout, r"error: Email Error: Error Number: \d+")
                self.assertIn(server, run.stdout)
                self.assertIn("status: The email was not sent.", run.stdout)

    def test_line_breaks_in_settings_send_nothing(self):
        listener = SilentListener()
        try:
            server = "127.0.0.1:%d" % listener.port
            lines = ["%S1% = str.fromcharcode(13)", "%SMTP% = " + server,
                     "%MAILTO% = " + TEACHER + "%S1%RCPT TO:<evil@example.org>", "%MAILFROM% = " + SENDER,
                     "mailfile result.txt", "%MAILTO% = " + TEACHER, "%MAILFROM% = x%S1%@example.org",
                     "mailtext result.txt"]
            drive = """\
expect msgbox
echo refused: ${msgbox.lblTitle.Caption}: ${msgbox.lblMessage.Text}
click msgbox.cmdOK
expect msgbox
echo refused: ${msgbox.lblTitle.Caption}: ${msgbox.lblMessage.Text}
click msgbox.cmdOK
"""
            run, _ = self.run_client(lines, drive, files={"result.txt": b"text\r\n"})
        finally:
            listener.stop()
        self.assertIn("refused: KVScript Error: KVScript Error: Email\r\n\r\nEmail.MailTo is in an invalid format.",
                      run.stdout.replace("\n", "\r\n").replace("\r\r", "\r"))
        self.assertIn("SMTP, Mailto, or Mailfrom invalid.", run.stdout)
        self.assertEqual(listener.accepted, 0)

    def test_the_load_handler_runs_before_the_sending(self):
        # The window reads the settings once its "email_load" handler has run.
        handlers = ["email_load", "%MAILTO% = other@example.org", "end email_load"]
        self.run_client(self.settings() + ["mailtext result.txt"], SENT, files={"result.txt": b"text\r\n"},
                        handlers=handlers)
        self.assertEqual([m.rcpt_tos for m in self.recorder.messages], [["other@example.org"]])

    def test_window_under_qt(self):
        # The real windows (offscreen): the window waits for the server with
        # its events running, and its picture is kept for a look.
        drive = """\
expect email
assert email.lblStatus.Caption == "Email procedure complete."
snapshot email @WORK@/email.png
click email.cmdOK
"""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        run, folder = self.run_client(self.settings() + ["mailfile result.txt"], drive,
                                      files={"result.txt": b"shown\r\n"}, env=env, platform="qt")
        self.assertEqual(len(self.recorder.messages), 1)
        self.assertTrue(os.path.getsize(os.path.join(os.path.dirname(folder), "email.png")) > 0)

    def test_missing_or_outside_attachments_are_file_errors(self):
        drive = """\
expect msgbox
echo error: ${msgbox.lblTitle.Caption}: ${msgbox.lblMessage.Text}
click msgbox.cmdOK
""" * 2
        run, folder = self.run_client(self.settings() + ["mailfile missing.txt", "mailfile ../outside.txt"], drive,
                                      files={"../outside.txt": b"not the test's\r\n"})
        self.assertEqual(run.stdout.count("error: File Error: Unable to translate file:"), 2, run.stdout)
        self.assertIn("_missing.txt", run.stdout)
        self.assertEqual(self.recorder.messages, [])
        work = os.path.dirname(folder)
        self.assertEqual(sorted(n for n in os.listdir(work) if n.startswith("_")), [])


class ExampleTest(ClientCase):
    def test_the_example_mails_its_result(self):
        folder = os.path.join(ARGS.examples, "mail")
        with open(os.path.join(folder, "test.yaml")) as source:
            text = source.read().replace("127.0.0.1:2525", "127.0.0.1:%d" % self.port)
        with open(os.path.join(folder, "result.txt"), "rb") as result:
            files = {"result.txt": result.read()}
        answer = """\
expect test
set test.chkAnswer[1].Value "1"
click test.cmdNext
"""
        drive = answer * 3 + SENT + """\
expect scorereport
click scorereport.cmdExit
"""
        self.run_client([], drive, files=files, source_text=text, finish="")
        self.assertEqual(len(self.recorder.messages), 1)
        texts, files = self.parts(self.parse(self.recorder.messages[0]))
        body = texts[0].get_payload(decode=True).decode("cp1252")
        self.assertIn("Test: Mailed Results\r\nStudent: Student\r\n", body)
        self.assertIn("Score: 100 (passing score 60)", body)
        self.assertIn("Geography", body)


class AuthenticatedMailTest(ClientCase):
    server_options = {"auth_required": True, "auth_require_tls": False, "authenticator": check_login}

    def test_password_from_the_environment_is_used_and_never_shown(self):
        env = dict(os.environ, KV_SMTP_USER=USER, KV_SMTP_PASSWORD=PASSWORD)
        run, folder = self.run_client(self.settings() + ["mailtext result.txt"], SENT,
                                      files={"result.txt": b"signed in\r\n"}, env=env)
        self.assertEqual(len(self.recorder.messages), 1)
        self.assertNotIn(PASSWORD, run.stdout + run.stderr)
        for root, _, names in os.walk(os.path.dirname(folder)):
            for name in names:
                with open(os.path.join(root, name), "rb") as data:
                    content = data.read()
                self.assertNotIn(PASSWORD.encode(), content, name)
                self.assertNotIn(base64.b64encode(PASSWORD.encode()), content, name)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvc", required=True)
    parser.add_argument("--kvpack", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.work, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
