# The tally of a check script, sourced by it after it sets check_dir (a
# scratch folder) and check_title (what the last line calls the checks).
#   check NAME COMMAND...   runs one check; what it prints follows, indented
#   must NAME COMMAND...    a check the rest cannot go on without
#   report                  the last line; fails when any check failed
passed=0
failed=0
check_status=0

check() {
  local name=$1
  shift
  if "$@" >"$check_dir/check.out" 2>&1; then
    passed=$((passed + 1))
    check_status=0
    echo "ok    $name"
  else
    failed=$((failed + 1))
    check_status=1
    echo "FAIL  $name"
  fi
  sed 's/^/      /' "$check_dir/check.out"
}

must() {
  check "$@"
  if [ "$check_status" != 0 ]; then
    report || exit 1
  fi
}

report() {
  echo "${check_title:+$check_title: }$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
