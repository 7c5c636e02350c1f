#!/bin/bash
# Moodle VPL runs this to prepare an evaluation, in a folder with the
# submitted files, the execution files (cases.txt, reference.zy) and
# vpl_environment.sh; it then runs the vpl_execution this writes and takes
# its "Comment :=>>" lines and its last "Grade :=>>" line.
. ./vpl_environment.sh
program=
for file in $VPL_SUBFILES; do
  case ${file,,} in *.zy) program=$file; break ;; esac
done
# VPL may give the highest grade as "10.00": zynt-run takes whole points.
points=${VPL_GRADEMAX:-10}
points=${points%%.*}
reference=
[ -f reference.zy ] && reference="--reference reference.zy"
cat > vpl_execution <<END
#!/bin/bash
if [ -z "$program" ]; then
  echo "Comment :=>>В посылке нет файла программы .zy."
  echo "Grade :=>>0"
  exit 0
fi
"${ZYNT_RUN:-zynt-run}" --cases cases.txt $reference --report vpl --points ${points:-10} "$program" 2>&1
exit 0
END
chmod +x vpl_execution
