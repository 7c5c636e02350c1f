// "Проверка по заданию": the loaded program against a task's cases, each run
// by the core on a fresh machine; a failed case chosen runs in the windows up
// to the tick that went wrong. The words and the rows are the core's.
const Check = (() => {
  let texts = null;
  let page = null;     // refresh(), bringUpTimeline(), busy()
  let frame = null;
  let c = {};          // the window's controls
  let rows = [];

  const el = (tag, className, text) => {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  };

  function build() {
    frame = Frames.make('check', texts.caption, 720, 420, { closable: true, name: 'CheckWindow' });
    frame.el.hidden = true;
    frame.el.classList.add('check');
    const client = frame.client;
    client.classList.add('ck-client');
    const bar = el('div', 'ck-bar');
    const label = el('label', '', texts.taskLabel);
    c.tasks = el('select');
    c.tasks.id = 'check-tasks';
    label.htmlFor = c.tasks.id;
    c.tasks.setAttribute('aria-label', texts.taskListName);
    c.tasks.append(new Option(texts.noTask, '-1'), ...texts.tasks.map((title, i) => new Option(title, String(i))));
    c.file = el('button', '', texts.fileButton);
    c.file.title = texts.fileTip;
    c.check = el('button', '', texts.button);
    c.check.title = `${texts.tip} (${texts.key})`;
    c.check.setAttribute('aria-keyshortcuts', texts.key);
    for (const b of [c.file, c.check]) b.type = 'button';
    bar.append(label, c.tasks, c.file, c.check);
    c.statement = el('textarea', 'ck-statement');
    c.statement.readOnly = true;
    c.statement.setAttribute('aria-label', texts.statementName);
    c.summary = el('p', 'ck-summary', texts.notChecked);
    c.summary.setAttribute('role', 'status');
    const scroll = el('div', 'ck-scroll');
    c.table = el('table', 'ck-table');
    c.table.setAttribute('aria-label', texts.casesName);
    c.table.setAttribute('role', 'grid');
    c.table.tabIndex = 0;
    scroll.append(c.table);
    c.why = el('textarea', 'ck-why');
    c.why.readOnly = true;
    c.why.setAttribute('aria-label', texts.whyName);
    const hint = el('p', 'ck-hint', texts.hint);
    c.note = el('p', 'ck-note');
    c.note.setAttribute('role', 'status');
    client.append(bar, c.statement, c.summary, scroll, c.why, hint, c.note);
    frame.tabStops = [c.tasks, c.file, c.check, c.statement, c.table, c.why];

    c.tasks.addEventListener('change', () => chooseBuiltIn(Number(c.tasks.value)));
    c.file.addEventListener('click', () => picker.click());
    c.check.addEventListener('click', () => check());
    c.table.addEventListener('keydown', tableKeys);
    c.table.addEventListener('click', (e) => select(rowIndexOf(e.target)));
    c.table.addEventListener('dblclick', (e) => replay(rowIndexOf(e.target)));
  }

  // A cases file through the browser's own picker; its name joins the list.
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.hidden = true;
  picker.accept = '.txt';
  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) chooseFile(file.name, new Uint8Array(await file.arrayBuffer()));
  });

  // A built-in task by its place in the list (-1: none); a link carries its title.
  function chooseBuiltIn(index) {
    c.tasks.value = String(index);
    Share.setTask(index >= 0 ? texts.tasks[index] : '');
    chosen(Core.check.choose(index));
  }

  // The task a link named, if it is one of the built-in ones.
  function chooseTask(title) {
    const index = texts.tasks.indexOf(title);
    if (index < 0) return;
    if (!frame) build();
    chooseBuiltIn(index);
  }

  function chooseFile(name, bytes) {
    let option = c.tasks.querySelector('option[value="file"]');
    if (!option) { option = new Option('', 'file'); c.tasks.append(option); }
    option.textContent = texts.fromFile.replace('%1', name);
    c.tasks.value = 'file';
    Share.setTask('');
    chosen(Core.check.chooseFile(bytes));
  }

  function chosen(task) {
    c.statement.value = [...task.statement, task.error].filter((line) => line !== '').join('\n');
    rows = [];
    c.table.replaceChildren();
    c.summary.textContent = texts.notChecked;
    c.why.value = '';
    c.note.textContent = '';
  }

  const rowIndexOf = (target) => Number(target.closest('tr[data-row]')?.dataset.row ?? -1);

  function gotCell(td, row) {
    td.append(row.gotBefore);
    if (row.gotWrong) {
      if (row.gotBefore) td.append(' ');
      td.append(el('mark', 'ck-wrong', row.gotWrong));
    }
    if (row.gotAfter) td.append(` ${row.gotAfter}`);
  }

  function fill(result) {
    c.summary.textContent = result.summary;
    const head = el('tr');
    head.append(...result.heads.map((h) => el('th', '', h)));
    const thead = el('thead');
    thead.append(head);
    const body = el('tbody');
    body.append(...result.rows.map((row, i) => {
      const tr = el('tr', row.passed ? 'passed' : 'failed');
      tr.dataset.row = String(i);
      tr.setAttribute('aria-label', row.description);
      row.cells.forEach((text, col) => {
        const td = el('td');
        if (col === 3) gotCell(td, row); else td.textContent = text;
        if (col === 4) td.className = 'ck-mark';
        tr.append(td);
      });
      return tr;
    }));
    c.table.replaceChildren(thead, body);
    rows = result.rows;
    select(rows.findIndex((row) => !row.passed));
  }

  let selected = -1;
  function select(i) {
    if (i < 0 || i >= rows.length) { selected = -1; c.why.value = ''; return; }
    c.table.querySelector('tr.selected')?.classList.remove('selected');
    const tr = c.table.querySelector(`tr[data-row="${i}"]`);
    tr.classList.add('selected');
    tr.setAttribute('aria-selected', 'true');
    tr.scrollIntoView({ block: 'nearest' });
    c.table.setAttribute('aria-activedescendant', tr.id = `check-row-${i}`);
    selected = i;
    c.why.value = rows[i].why;
  }

  function tableKeys(e) {
    const step = { ArrowDown: 1, ArrowUp: -1 }[e.key];
    if (step) {
      e.preventDefault();
      select(Math.min(rows.length - 1, Math.max(0, selected + step)));
    } else if (e.key === 'Enter') {
      e.preventDefault();
      replay(selected);
    }
  }

  // "Проверить": the core runs every case; the windows' own machine stays as it is.
  function check() {
    if (page.busy()) return;
    const result = Core.check.run();
    c.note.textContent = '';
    if (!result.chosen) { c.note.textContent = texts.chooseTask; return; }
    fill(result);
  }

  function replay(i) {
    if (i < 0 || i >= rows.length || page.busy()) return;
    const said = Core.check.replay(i);
    if (!said) return;
    c.note.textContent = said.note;
    if (said.started) page.afterReplay();
  }

  // The first showing places it as the editor is placed.
  function open() {
    if (!frame) build();
    const first = frame.placed !== true;
    Frames.bringUp(frame);
    if (first) {
      frame.placed = true;
      const others = ['panel', 'units', 'programs', 'timeline', 'stats'].map((id) => Frames.get(id))
        .filter((f) => f && !f.el.hidden).map(Frames.box);
      const [panelLeft, panelTop] = Frames.box(Frames.get('panel'));
      const panelClient = [panelLeft + Frames.frameWidth / 2, panelTop + Frames.frameHeight - Frames.frameWidth / 2];
      const room = Room.logical();
      const [, , width, height] = Frames.box(frame);
      Frames.place(frame, ...Core.editor.place(room.width, room.height, width, height, others, panelClient));
    }
  }

  // The key in any window, and a button beside the examples: the window, then "Проверить".
  function openAndCheck() {
    open();
    check();
    (selected >= 0 ? c.table : c.tasks).focus();
  }

  function setUp(actions) {
    texts = Core.check.setup();
    page = actions;
    picker.setAttribute('aria-label', texts.fileButton);
    document.body.append(picker);
    const b = el('button', '', texts.caption.trim());
    b.type = 'button';
    b.id = 'check-open';
    b.title = `${texts.caption.trim()} (${texts.key})`;
    b.setAttribute('aria-keyshortcuts', texts.key);
    b.addEventListener('click', openAndCheck);
    document.getElementById('keys-help').before(b);
    document.addEventListener('keydown', (e) => {
      if (e.key !== texts.key || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
      if (document.querySelector('dialog[open]')) return;
      e.preventDefault();
      openAndCheck();
    });
  }

  return { setUp, open, check, replay, chooseFile, chooseTask, frame: () => frame, rows: () => rows };
})();
