"""Each course system's set-up in examples/lms/ run as its system runs it,
in a folder laid out as the system lays it out, on the exchange task of the
course pack: its reference (every case right) and a program that writes the
two answers in the wrong order (three cases of six right), the results read
back field by field.

usage: python3 lms_setups_test.py ZYNT_RUN SOURCE_DIR"""
import base64
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

import yaml

ZYNT_RUN, SOURCE = sys.argv[1], sys.argv[2]
LMS = os.path.join(SOURCE, "examples", "lms")
TASK = os.path.join(SOURCE, "examples", "course", "05_exchange")
RIGHT = os.path.join(TASK, "reference.zy")
WRONG = os.path.join(LMS, "wrong_exchange.zy")
CASES = ["пример", "нули", "минусы", "поровну", "крайние", "мало чисел"]
WRONG_PASSES = [False, True, False, True, False, True]
ENV = dict(os.environ, ZYNT_RUN=ZYNT_RUN)


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zynt_lms_")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def put(self, source, *where):
        path = os.path.join(self.dir, *where)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copy(source, path)
        return path


class Gradescope(Folder):
    def grade(self, submission):
        self.put(os.path.join(LMS, "gradescope", "run_autograder"), "run_autograder")
        self.put(os.path.join(TASK, "cases.txt"), "source", "cases.txt")
        self.put(RIGHT, "source", "reference.zy")
        os.makedirs(os.path.join(self.dir, "submission"))
        if submission:
            self.put(submission, "submission", "my_program.zy")
        run = subprocess.run([os.path.join(self.dir, "run_autograder")],
                             env=dict(ENV, AUTOGRADER=self.dir), capture_output=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(self.dir, "results", "results.json"), encoding="utf-8") as f:
            return json.load(f)

    def check(self, results, passes, score):
        self.assertEqual(results["score"], score)
        tests = results["tests"]
        self.assertEqual([t["name"] for t in tests], CASES)
        for test, passed in zip(tests, passes):
            self.assertEqual(set(test), {"name", "score", "max_score", "status", "output",
                                         "visibility"})
            self.assertEqual(test["status"], "passed" if passed else "failed")
            self.assertEqual(test["max_score"], 16.67)
            self.assertEqual(test["score"], 16.67 if passed else 0)
            self.assertEqual(test["visibility"], "visible")
            self.assertTrue(test["output"].startswith("вход: "))
        return tests

    def test_right_and_wrong(self):
        self.check(self.grade(RIGHT), [True] * 6, 100)
        self.tearDown()
        self.setUp()
        tests = self.check(self.grade(WRONG), WRONG_PASSES, 50)
        self.assertIn("первое неверное число — №1: 11 вместо 13, выведено на такте 30; "
                      "эталон вывел 13 на такте 26", tests[0]["output"])

    def test_no_program_scores_nothing(self):
        results = self.grade(None)
        self.assertEqual(results, {"score": 0, "output": "В посылке нет файла программы .zy."})

    def test_setup_installs_the_package_beside_it(self):
        with open(os.path.join(LMS, "gradescope", "setup.sh"), encoding="utf-8") as f:
            script = f.read()
        self.assertIn('apt-get install -y -q --no-install-recommends "$source_dir"/zynt-run_*.deb',
                      script)
        self.assertEqual(subprocess.run(["bash", "-n", os.path.join(LMS, "gradescope",
                                                                   "setup.sh")]).returncode, 0)


class Vpl(Folder):
    def evaluate(self, submission, grade_max="10.00"):
        self.put(os.path.join(LMS, "vpl", "vpl_evaluate.sh"), "vpl_evaluate.sh")
        self.put(os.path.join(TASK, "cases.txt"), "cases.txt")
        self.put(RIGHT, "reference.zy")
        self.put(submission, "решение.zy")
        with open(os.path.join(self.dir, "vpl_environment.sh"), "w", encoding="utf-8") as f:
            f.write(f"export VPL_SUBFILES='решение.zy'\nexport VPL_GRADEMAX={grade_max}\n")
        prepare = subprocess.run(["bash", "vpl_evaluate.sh"], cwd=self.dir, env=ENV)
        self.assertEqual(prepare.returncode, 0)
        execution = os.path.join(self.dir, "vpl_execution")
        self.assertTrue(os.stat(execution).st_mode & stat.S_IXUSR)
        with open(execution, encoding="utf-8") as f:
            self.assertTrue(f.readline().startswith("#!/bin/"))
        run = subprocess.run([execution], cwd=self.dir, capture_output=True)
        self.assertEqual(run.returncode, 0)
        lines = run.stdout.decode("utf-8").splitlines()
        for line in lines[:-1]:
            self.assertTrue(line.startswith("Comment :=>>"), line)
        return lines

    def test_right_and_wrong(self):
        lines = self.evaluate(RIGHT)
        self.assertEqual(lines[-1], "Grade :=>>10")
        self.assertEqual([l for l in lines if l.startswith("Comment :=>>-")],
                         [f"Comment :=>>-{c}: пройден, тактов: {t}" for c, t in
                          zip(CASES, [30, 30, 30, 30, 30, 6])])
        self.tearDown()
        self.setUp()
        lines = self.evaluate(WRONG, grade_max="30")
        self.assertEqual(lines[-1], "Grade :=>>15")
        self.assertEqual(lines[0], "Comment :=>>Пройдено случаев: 3 из 6.")
        self.assertIn("Comment :=>>-пример: не пройден, тактов: 34", lines)
        self.assertIn("Comment :=>>ожидалось 13 11, на экране 11 13", lines)


class CodeRunner(Folder):
    def answer(self, submission):
        """The question's template as CodeRunner renders it: the answer
        escaped for a Python string (e('py')), run in a folder with the
        support files."""
        with open(os.path.join(LMS, "coderunner", "template.py"), encoding="utf-8") as f:
            template = f.read()
        with open(submission, "rb") as f:
            answer = f.read().decode("cp1251")
        escaped = (answer.replace("\\", "\\\\").replace("'", "\\'").replace('"', '\\"')
                   .replace("\r", "\\r").replace("\n", "\\n"))
        self.assertIn("{{ STUDENT_ANSWER | e('py') }}", template)
        with open(os.path.join(self.dir, "prog.py"), "w", encoding="utf-8") as f:
            f.write(template.replace("{{ STUDENT_ANSWER | e('py') }}", escaped))
        self.put(os.path.join(TASK, "cases.txt"), "cases.txt")
        self.put(RIGHT, "reference.zy")
        run = subprocess.run([sys.executable, "prog.py"], cwd=self.dir, env=ENV,
                             capture_output=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return json.loads(run.stdout.decode("utf-8"))

    def test_right_and_wrong(self):
        for submission, passes, fraction in [(RIGHT, [True] * 6, 1.0),
                                             (WRONG, WRONG_PASSES, 0.5)]:
            outcome = self.answer(submission)
            self.assertEqual(outcome["fraction"], fraction)
            self.assertEqual(outcome["prologuehtml"],
                             f"<p>Пройдено случаев: {passes.count(True)} из 6.</p>")
            rows = outcome["testresults"]
            self.assertEqual(rows[0][0], "iscorrect")
            self.assertEqual([r[0] for r in rows[1:]], [1 if p else 0 for p in passes])
            self.assertEqual([r[1] for r in rows[1:]], CASES)
            self.assertTrue(all(len(r) == len(rows[0]) for r in rows))

    def test_bad_task_files_show_why(self):
        with open(os.path.join(LMS, "coderunner", "template.py"), encoding="utf-8") as f:
            template = f.read().replace("{{ STUDENT_ANSWER | e('py') }}", "R\\nW")
        with open(os.path.join(self.dir, "prog.py"), "w", encoding="utf-8") as f:
            f.write(template)
        with open(os.path.join(self.dir, "cases.txt"), "w", encoding="utf-8") as f:
            f.write("1 2 3\n")
        run = subprocess.run([sys.executable, "prog.py"], cwd=self.dir, env=ENV,
                             capture_output=True)
        outcome = json.loads(run.stdout.decode("utf-8"))
        self.assertEqual(outcome["fraction"], 0.0)
        self.assertIn("строка 1: нет «-&gt;» между входом и ожидаемым выводом",
                      outcome["prologuehtml"])


class Classroom(Folder):
    def setUp(self):
        super().setUp()
        with open(os.path.join(LMS, "classroom", ".github", "workflows", "classroom.yml"),
                  encoding="utf-8") as f:
            self.workflow = yaml.safe_load(f)
        self.steps = self.workflow["jobs"]["run-autograding-tests"]["steps"]

    def step(self, id_or_uses):
        return next(s for s in self.steps if id_or_uses in (s.get("id"), s.get("uses")))

    def test_reporter_reads_the_zynt_step(self):
        self.assertEqual(self.workflow["permissions"]["checks"], "write")
        reporter = self.step("classroom-resources/autograding-grading-reporter@v1")
        self.assertEqual(reporter["with"]["runners"], "zynt")
        self.assertEqual(reporter["env"]["ZYNT_RESULTS"], "${{steps.zynt.outputs.result}}")

    def result(self, submission):
        """The "zynt" step run as Actions runs a bash step, in a student's
        repository with the task in .github/zynt/."""
        step = self.step("zynt")
        self.put(os.path.join(TASK, "cases.txt"), ".github", "zynt", "cases.txt")
        if submission:
            self.put(submission, "solution.zy")
        output = os.path.join(self.dir, "github_output")
        env = dict(ENV, GITHUB_OUTPUT=output, **{k: str(v) for k, v in step["env"].items()})
        run = subprocess.run(["bash", "--noprofile", "--norc", "-eo", "pipefail", "-c",
                              step["run"]], cwd=self.dir, env=env, capture_output=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(output, encoding="utf-8") as f:
            name, _, value = f.read().strip().partition("=")
        self.assertEqual(name, "result")
        return json.loads(base64.b64decode(value))

    def test_right_and_wrong(self):
        for submission, passes, status in [(RIGHT, [True] * 6, "pass"),
                                           (WRONG, WRONG_PASSES, "fail")]:
            result = self.result(submission)
            self.assertEqual(result["version"], 1)
            self.assertEqual(result["status"], status)
            self.assertEqual(result["max_score"], 100)
            tests = result["tests"]
            self.assertEqual([t["name"] for t in tests], CASES)
            for test, passed in zip(tests, passes):
                self.assertEqual(set(test), {"name", "status", "score", "message"})
                self.assertEqual(test["status"], "pass" if passed else "fail")
                self.assertEqual(test["score"], 16.67 if passed else 0)
            self.tearDown()
            self.setUp()

    def test_missing_solution_is_an_error(self):
        result = self.result(None)
        self.assertEqual(result["status"], "error")
        self.assertEqual({t["status"] for t in result["tests"]}, {"error"})


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
