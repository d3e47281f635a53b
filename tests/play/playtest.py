"""Drives clackrun-playtest over its line protocol, for the play tests."""
import json
import os
import subprocess
import tempfile


class Game:
    def __init__(self, binary, *args, data_dir=None):
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="clackrun-play-")
        self.proc = subprocess.Popen(
            [binary, "--data-dir", self.data_dir, *args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def send(self, **request):
        return self.raw(json.dumps(request))

    def raw(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("no answer; stderr: " + self.proc.stderr.read())
        return json.loads(answer)

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
        return self.proc.returncode
