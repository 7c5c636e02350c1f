# The template of a CodeRunner question (Python 3; "Is combinator" and the
# "Template grader" on): the student's answer is a ZYNT program, the task's
# cases.txt (and reference.zy, if any) are the question's support files, and
# zynt-run prints the combinator grader's JSON: fraction, prologuehtml and
# the table of cases.
import html
import json
import os
import subprocess
import sys

answer = """{{ STUDENT_ANSWER | e('py') }}"""
# Program files are Windows-1251, as ZYNT itself saves them.
with open("answer.zy", "wb") as program:
    program.write(answer.encode("cp1251", errors="replace"))

command = [os.environ.get("ZYNT_RUN", "zynt-run"), "--cases", "cases.txt", "--report", "coderunner"]
if os.path.exists("reference.zy"):
    command += ["--reference", "reference.zy"]
run = subprocess.run(command + ["answer.zy"], capture_output=True)
if run.stdout.strip():
    sys.stdout.buffer.write(run.stdout)
else:
    # No report: the task's files are wrong, and the teacher has to see why.
    why = run.stderr.decode("utf-8", errors="replace")
    print(json.dumps({"fraction": 0.0, "prologuehtml": "<pre>" + html.escape(why) + "</pre>"}))
