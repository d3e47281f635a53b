"""The boot scene's save: written soon after a first start, read back unchanged by the next one."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"


class SaveTest(unittest.TestCase):
    def test_the_next_start_reads_the_document_the_last_one_wrote(self):
        first = Game(BINARY)
        answer = first.send(do="step", seconds=2.5)
        errors = [line["text"] for line in answer["log"] if line["level"] == "error"]
        self.assertEqual(errors, [])
        sources = {f["path"]: f["fields"] for f in first.send(do="find", type="AudioSource")["found"]}
        self.assertEqual(sources["Services/AudioSystem/Music"]["clip"], "music_world_01")  # the start-up music
        written = first.send(do="state")["prefs"][KEY]
        document = json.loads(written)
        self.assertEqual(document["version"], 8)
        self.assertEqual(document["speed"]["level"], 1)
        self.assertTrue(document["trails"]["migratedFromEquipment"])
        self.assertEqual(first.send(do="quit")["ok"], True)
        self.assertEqual(first.close(), 0)

        second = Game(BINARY, data_dir=first.data_dir)
        second.send(do="step", seconds=3)
        found = second.send(do="find", type="SaveSystem")["found"]
        self.assertEqual([f["path"] for f in found], ["Services/SaveSystem"])
        self.assertEqual(second.send(do="state")["prefs"][KEY], written)  # read, clean, not rewritten
        self.assertEqual(second.close(), 0)


if __name__ == "__main__":
    unittest.main()
