"""Drives clackrun-playtest over its line protocol, for the play tests."""
import json
import os
import subprocess
import tempfile


class Game:
    def __init__(self, binary, *args, data_dir=None, services=None, **popen):
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="clackrun-play-")
        if services is not None:  # the local providers' settings, as services.json
            with open(os.path.join(self.data_dir, "services.json"), "w") as f:
                json.dump(services, f)
        self.proc = subprocess.Popen(
            [binary, "--data-dir", self.data_dir, *args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **popen)

    def send(self, **request):
        return self.raw(json.dumps(request))

    def raw(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("no answer; stderr: " + self.proc.stderr.read())
        return json.loads(answer)

    def step_until(self, test, seconds=30, every=0.1):
        """Steps until test(answer) holds; returns every answer seen, the last one holding."""
        seen = []
        for _ in range(int(seconds / every)):
            seen.append(self.send(do="step", seconds=every))
            if test(seen[-1]):
                return seen
        raise AssertionError("not within %s s" % seconds)

    def dismiss_sound_notice(self, seconds=20):
        """Waits for the sound notice that a run shows once over the HUD, and closes it with its OK button."""
        self.step_until(lambda a: "AudioNotifyGUI" in self.send(do="state")["screens"], seconds=seconds)
        tapped = self.send(do="tap", path="[JV Extension] GUIController/AudioNotifyGUI/Panel/Ok")
        if not tapped["ok"]:
            raise AssertionError(tapped.get("error"))
        self.step_until(lambda a: "AudioNotifyGUI" not in self.send(do="state")["screens"], seconds=2)

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
        return self.proc.returncode
