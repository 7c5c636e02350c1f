// The program editor: a textarea over a view of the lines in sight, coloured
// by the loader's kind of each line, with a margin saying where each command
// goes and the problems loading would report. The core judges every line;
// the page only hands it what a keystroke changed, once a frame.
const Editor = (() => {
  const LINE = 18;     // px a line, in the text, the view and the margin
  const EXTRA = 4;     // lines drawn beyond the view, above and below
  const PAD = 2;       // px above the first line, in the text as in the margin
  // A big text stays in the core; the textarea holds this many lines of it
  // around the view, and padding stands for the rest, so that the browser
  // lays out and edits only those.
  const WINDOW = 600;
  const SETTLE_MS = 300;  // the core's walk of a text of very many lines waits for this pause
  let texts = {};
  let page = {};       // what the editor asks of the page: load, canLoad, table
  let frame = null;
  let area, view, gutter, scroll, spacer, list, status, lineStatus, findBar, findText, titleText, utf8Bar;
  const text = new TextLines();  // the textarea's text as the core has it now
  let large = false;     // the textarea holds only lines winFirst on of the core's total
  let winFirst = 0, total = 1;
  // ... and of each line only the core's window of columns from colFirst on,
  // so that a line of any length is laid out a window at a time.
  let colFirst = 0, columns = 0;
  let widest = 0;        // the longest line in columns of those a window held, which the width follows
  let charWidth = 0;     // px a column, in the text's fixed-width font
  let windowing = false;
  // A big text's selection as places of the whole text, [line, column] each,
  // where it runs past the lines or columns the field holds: anchorAt and
  // focusAt are the field's offsets it shows as, at the window's edge.
  let wide = null;
  // The caret before the edit the core has not heard of yet, which its undo goes back to.
  let before = null, lastCaret = [0, 0];
  let settleTimer = null;
  // The walk goes a slice a task, so that keys are handled between slices;
  // a slice posted for an earlier walk finds walkRun moved on and stops.
  let walkRun = 0;
  const slices = new MessageChannel();
  slices.port1.onmessage = (e) => { if (e.data === walkRun) walkSlice(); };
  const rowEls = [], marginEls = [];
  let handle = null;       // the browser's handle of the editor's file, where there is one
  let lastLoaded = null;  // the machine's last file: name, bytes and handle
  let opened = false;
  let frameAsked = false;
  let problems = [];
  let caretLine = -1;
  let followingTable = false;
  let foundLine = -1;  // the line of the match found from the find bar

  const el = (tag, className, text) => {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  };
  const fill = (template, ...values) => values.reduce((t, v, i) => t.replace(`%${i + 1}`, v), template);
  // Which file the text is and whether it is modified, the document in the core says.
  const fileName = () => Core.editor.name();
  const modified = () => Core.editor.modified();

  // aria-keyshortcuts names keys as the standard has them; tips as the desktop does.
  const tipKey = (key) => key.replace('Control', 'Ctrl').replace('Escape', 'Esc');

  function toolButton(text, key, action, name = text) {
    const b = el('button', 'ed-button', text);
    b.type = 'button';
    b.setAttribute('aria-label', name);
    if (key) { b.title = `${name} (${tipKey(key)})`; b.setAttribute('aria-keyshortcuts', key); }
    b.addEventListener('click', action);
    return b;
  }

  function build() {
    frame = Frames.make('editor', texts.caption, 640, 560, { closable: true, name: 'ProgramEditor' });
    frame.el.hidden = true;
    frame.el.classList.add('editor');
    titleText = frame.el.querySelector('.caption');
    const c = frame.client;
    c.classList.add('ed-client');
    const tools = el('div', 'ed-tools');
    tools.setAttribute('role', 'toolbar');
    tools.setAttribute('aria-label', texts.caption);
    tools.append(
      toolButton(texts.newFile, 'Alt+Shift+N', () => newFile()),
      toolButton(texts.save, 'Control+S', () => save(false)),
      toolButton(texts.saveAs, 'Control+Shift+S', () => save(true)),
      toolButton(texts.load, 'Control+Enter', () => loadIntoMachine()),
      toolButton(texts.find, 'Control+F', () => showFind()));
    utf8Bar = el('div', 'ed-utf8');
    utf8Bar.hidden = true;
    utf8Bar.setAttribute('role', 'region');
    utf8Bar.setAttribute('aria-label', texts.utf8Name);
    utf8Bar.append(el('p', '', texts.utf8Found), toolButton(texts.utf8Convert, '', () => convertFromUtf8()));
    findBar = el('div', 'ed-find');
    findBar.hidden = true;
    findText = el('input');
    findText.type = 'search';
    findText.setAttribute('aria-label', texts.findName);
    findBar.append(findText, toolButton(texts.findNext, 'F3', () => find(1)),
      toolButton(texts.findBack, 'Shift+F3', () => find(-1)),
      toolButton(texts.findHide, 'Escape', () => hideFind(), texts.findHideName));
    findText.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') { e.preventDefault(); find(e.shiftKey ? -1 : 1); }
      if (e.key === 'Escape') { e.preventDefault(); hideFind(); }
    });
    const body = el('div', 'ed-body');
    gutter = el('div', 'ed-gutter');
    gutter.setAttribute('aria-hidden', 'true');
    gutter.title = texts.marginName;
    scroll = el('div', 'ed-scroll');
    spacer = el('div', 'ed-spacer');
    view = el('div', 'ed-view');
    view.setAttribute('aria-hidden', 'true');
    area = el('textarea', 'ed-text');
    area.wrap = 'off';
    area.spellcheck = false;
    area.setAttribute('autocomplete', 'off');
    area.setAttribute('aria-label', texts.textName);
    scroll.append(spacer, view, area);
    body.append(gutter, scroll);
    lineStatus = el('p', 'ed-line');
    lineStatus.id = 'editor-line';
    lineStatus.setAttribute('role', 'status');
    lineStatus.setAttribute('aria-live', 'polite');
    area.setAttribute('aria-describedby', 'editor-line');
    list = el('ul', 'ed-problems');
    list.setAttribute('aria-label', texts.problemsName);
    status = el('p', 'ed-status');
    status.setAttribute('role', 'status');
    status.setAttribute('aria-label', texts.statusName);
    c.append(tools, utf8Bar, findBar, body, lineStatus, list, status);
    frame.tabStops = [area];
    // Tab goes round them in the order they stand, the problems' entries too.
    frame.tabOrder = () => [...c.querySelectorAll('button, textarea, input')].filter((x) => x.tabIndex >= 0);

    area.addEventListener('input', changed);
    area.addEventListener('beforeinput', typed);
    area.addEventListener('copy', (e) => copied(e, false));
    area.addEventListener('cut', (e) => copied(e, true));
    area.addEventListener('paste', pasted);
    area.addEventListener('pointerdown', () => {
      wide = null;
      // A drag may end anywhere on the page: the caret's line is said then.
      document.addEventListener('pointerup', caretMoved, { once: true });
    });
    area.addEventListener('focus', () => { if (foundLine >= 0) { foundLine = -1; render(); } });
    area.addEventListener('scroll', render);
    scroll.addEventListener('scroll', render);
    for (const type of ['keyup', 'focus']) area.addEventListener(type, caretMoved);
    area.addEventListener('pointermove', (e) => { area.title = tipAt(e); });
    frame.el.addEventListener('keydown', keys);
    new ResizeObserver(render).observe(scroll);
  }

  // The view and the margin: only the lines in sight, as the core sees them.
  function render() {
    if (!opened || frame.el.hidden) return;
    const top = scroller().scrollTop;
    const first = Math.max(0, Math.floor(top / LINE) - EXTRA);
    const count = Math.ceil(scroller().clientHeight / LINE) + 2 * EXTRA;
    if (large && !windowing) {
      const wanted = columnsWanted();
      if (outsideWindow(first, count) || wanted !== colFirst) setWindow(first + (count >> 1) - (WINDOW >> 1), wanted);
    }
    const shown = Core.editor.lines(first, count, large ? colFirst : 0, large ? columns : 0);
    for (const info of shown) if (info.length > widest) widest = info.length;
    // The elements stay; only what differs is written.
    while (rowEls.length < shown.length) {
      rowEls.push(view.appendChild(el('div')));
      const m = gutter.appendChild(el('div', 'ed-margin'));
      m.append(el('span', 'ed-number'), el('span', 'ed-place'));
      marginEls.push(m);
    }
    rowEls.forEach((row, i) => {
      const info = shown[i];
      row.hidden = marginEls[i].hidden = !info;
      if (!info) return;
      const n = first + i;
      lineView(row, n, info);
      const m = marginEls[i];
      set(m.style, 'top', `${n * LINE - top + PAD}px`);
      set(m.firstChild, 'textContent', String(n + 1));
      set(m.lastChild, 'textContent', info.margin);
    });
    // A big text's view scrolls with the box that holds it.
    view.style.transform = large ? '' : `translate(${-area.scrollLeft}px, ${-top}px)`;
    set(view.style, 'left', large ? `${colFirst * charWidth}px` : '');
  }

  // The window of columns the scrolled view needs: the one it has while the
  // columns in sight stay clear of its edges.
  function columnsWanted() {
    if (!charWidth) return colFirst;
    const left = Math.floor(scroll.scrollLeft / charWidth);
    const right = Math.ceil((scroll.scrollLeft + scroll.clientWidth) / charWidth);
    const margin = columns >> 3;
    const clear = (colFirst === 0 || left >= colFirst + margin) &&
      (right <= colFirst + columns - margin || colFirst + columns >= widest);
    return clear ? colFirst : Core.editor.windowFrom((left + right) >> 1);
  }

  // The caret near the edge of the columns held: the window moves round it.
  function keepCaretInColumns() {
    if (!large) return;
    const n = lineOf(area.selectionStart);
    const column = area.selectionStart - offsetOf(n);
    const margin = columns >> 3;
    const held = text.line(n - winFirst).length;
    const beyond = () => Core.editor.lines(n, 1, colFirst, columns)[0].length > colFirst + held;
    if ((column < margin && colFirst > 0) || (column > held - margin && beyond())) {
      setWindow(winFirst, Core.editor.windowFrom(colFirst + column));
      // The view goes with the caret, so that it asks for the same columns.
      const x = (colFirst + area.selectionStart - offsetOf(n)) * charWidth;
      if (x < scroll.scrollLeft || x > scroll.scrollLeft + scroll.clientWidth) {
        scroll.scrollLeft = Math.max(0, x - scroll.clientWidth / 2);
      }
    }
  }

  const lineTotal = () => (large ? total : text.count);
  const lineOf = (offset) => winFirst + text.lineOf(offset);
  // The textarea's offset of a line of the text, which must be in the window.
  const offsetOf = (n) => text.starts[Math.max(0, Math.min(n - winFirst, text.count - 1))];
  // The place in the whole text of a textarea's offset, [line, column].
  const placeOf = (offset) => { const n = lineOf(offset); return [n, colFirst + offset - offsetOf(n)]; };
  // The textarea's offset of a place, at the window's edge where it holds not the place.
  function clip([n, column]) {
    if (n < winFirst) return 0;
    if (n >= winFirst + text.count) return text.text.length;
    return offsetOf(n) + Math.max(0, Math.min(column - colFirst, text.line(n - winFirst).length));
  }

  function outsideWindow(first, count) {
    const margin = EXTRA * 4;
    return (first < winFirst + margin && winFirst > 0) ||
      (first + count > winFirst + text.count - margin && winFirst + text.count < total);
  }

  // The textarea takes the lines around first, from column fromColumn on;
  // the caret keeps its place where the new window holds it, and a
  // selection its ends, if only in the core.
  function setWindow(first, fromColumn = colFirst) {
    windowing = true;
    update();
    const [anchor, focus] = selection();
    const [top, left] = [scroller().scrollTop, scroller().scrollLeft];
    winFirst = Math.max(0, Math.min(first, total - WINDOW));
    colFirst = fromColumn;
    const lines = Core.editor.lines(winFirst, Math.min(WINDOW, total - winFirst), colFirst, columns);
    for (const l of lines) widest = Math.max(widest, l.length);
    const shown = lines.map((l) => l.text).join('\n');
    area.value = shown;
    text.set(shown);
    pad();
    scroller().scrollTop = top;
    scroller().scrollLeft = left;
    if (anchor[0] !== focus[0] || anchor[1] !== focus[1]) {
      holdSelection(anchor, focus);
    } else {
      const inWindow = focus[0] >= winFirst && focus[0] < winFirst + text.count;
      const at = inWindow ? clip(focus) : offsetOf(focus[0]);
      area.setSelectionRange(at, at);
      wide = null;
    }
    windowing = false;
  }

  // A big text's selection: the field shows what it holds of it.
  function holdSelection(anchor, focus) {
    const [anchorAt, focusAt] = [clip(anchor), clip(focus)];
    wide = { anchor, focus, anchorAt, focusAt };
    if (anchorAt <= focusAt) area.setSelectionRange(anchorAt, focusAt, 'forward');
    else area.setSelectionRange(focusAt, anchorAt, 'backward');
  }

  // The selection as [anchor, focus] places of the whole text. Its anchor
  // where it was held: the field moved only its focus since.
  function selection() {
    const backward = area.selectionDirection === 'backward';
    const [a, f] = backward ? [area.selectionEnd, area.selectionStart] : [area.selectionStart, area.selectionEnd];
    if (wide && a === wide.anchorAt) return [wide.anchor, f === wide.focusAt ? wide.focus : placeOf(f)];
    return [placeOf(a), placeOf(f)];
  }

  // Whether what is typed goes over a selection the field holds not all of.
  const wideSelected = () => large && wide !== null && area.selectionStart < area.selectionEnd &&
    (area.selectionDirection === 'backward' ? area.selectionEnd : area.selectionStart) === wide.anchorAt;

  // A big text scrolls in the box around the textarea, which stands at its
  // window's place over a spacer as tall as the whole text.
  const scroller = () => (large ? scroll : area);
  function pad() {
    scroll.classList.toggle('large', large);
    // The spacer keeps its size while the textarea is measured, so that the box keeps its place.
    for (const key of ['top', 'left', 'height', 'width']) area.style[key] = '';
    if (!large) {
      for (const key of ['height', 'width']) spacer.style[key] = '';
      return;
    }
    if (!charWidth) charWidth = columnWidth();
    area.style.top = `${winFirst * LINE}px`;
    area.style.left = `${colFirst * charWidth}px`;
    area.style.height = `${text.count * LINE + 2 * PAD}px`;
    // As wide as the window's widest line, which the browser measures.
    area.style.width = `${Math.max(scroll.clientWidth, area.scrollWidth)}px`;
    spacer.style.height = `${total * LINE + 2 * PAD}px`;
    widen();
  }

  // The spacer reaches as far as the longest line known and the textarea's right edge.
  function widen() {
    const width = Math.max(colFirst * charWidth + parseFloat(area.style.width), widest * charWidth + 2 * PAD + 8);
    set(spacer.style, 'width', `${Math.ceil(width)}px`);
  }

  // A column's width in the text's font, measured on a canvas, not by a layout.
  function columnWidth() {
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(area).font;
    return context.measureText('0').width || 8;
  }

  // After a keystroke: the heights follow the lines, and the width only grows,
  // so that the browser lays out again only the line that changed.
  function grow() {
    area.style.height = `${text.count * LINE + 2 * PAD}px`;
    spacer.style.height = `${total * LINE + 2 * PAD}px`;
    if (area.scrollWidth > area.clientWidth) {
      area.style.width = `${area.scrollWidth}px`;
      widen();
    }
  }

  const set = (object, key, value) => { if (object[key] !== value) object[key] = value; };

  function lineView(row, n, info) {
    const found = n === foundLine ? ' found' : '';
    set(row, 'className', `ed-row k-${info.kind}${info.level ? ` p-${info.level}` : ''}${found}`);
    set(row.style, 'top', `${n * LINE}px`);
    const line = info.text;
    if (!info.unencodable) {
      if (row.firstElementChild || row.textContent !== (line || ' ')) row.textContent = line || ' ';
      return;
    }
    // The characters Windows-1251 cannot hold, boxed.
    row.replaceChildren();
    let at = 0;
    for (const [offset, length] of info.unencodable) {
      row.append(line.slice(at, offset), el('mark', 'ed-unencodable', line.slice(offset, offset + length)));
      at = offset + length;
    }
    row.append(line.slice(at));
  }

  function lineAtY(y) {
    return winFirst + Math.floor((y - area.getBoundingClientRect().top + area.scrollTop - PAD) / LINE);
  }

  // The tool tip over the text: the loader's messages of the line under the pointer.
  function tipAt(e) {
    const n = lineAtY(e.clientY);
    if (n < 0 || n >= lineTotal()) return '';
    const [info] = Core.editor.lines(n, 1, large ? colFirst : 0, large ? columns : 0);
    if (info.unencodable) return texts.unencodableTip + (info.messages ? `\n\n${info.messages}` : '');
    return info.messages ?? '';
  }

  // A keystroke: the core hears of it once a frame, with only the lines that changed.
  function changed() {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(() => { frameAsked = false; update(); });
  }

  function update() {
    const change = text.update(area.value, area.selectionEnd);
    if (!change) return;
    wide = null;
    // A big text's edit is kept for undo by the core.
    const problemsChanged = large
      ? Core.editor.edit(winFirst + change.first, change.count, change.lines, colFirst, change.lastLength,
        before ?? lastCaret, lastCaret = placeOf(area.selectionEnd))
      : Core.editor.replace(winFirst + change.first, change.count, change.lines, colFirst, -1);
    before = null;
    if (problemsChanged) showProblems();
    if (large) {
      total = Core.editor.lineCount();
      grow();
      stopWalk();
      settleTimer = setTimeout(settle, SETTLE_MS);
    }
    render();
    // Whether a big text reads as its file again is a reading of the whole,
    // which waits for the pause as the walk does.
    if (!large) showTitle();
    caretLine = -1;  // its place may have changed
    caretMoved();
  }

  // Before the textarea's own edit of a big text: the caret's place, for
  // undo; a selection it holds not all of, and undo and redo, go to the core.
  function typed(e) {
    if (!large) return;
    if (e.inputType === 'historyUndo' || e.inputType === 'historyRedo') {
      e.preventDefault();
      history(e.inputType === 'historyRedo');
      return;
    }
    if (wideSelected()) {
      const put = e.inputType.startsWith('delete') ? ''
        : e.inputType === 'insertLineBreak' ? '\n'
        : e.inputType.startsWith('insert') ? (e.data ?? e.dataTransfer?.getData('text/plain')) : null;
      if (put === null || put === undefined) return;
      e.preventDefault();
      replaceSelection(put);
      return;
    }
    if (!frameAsked && !before) before = placeOf(area.selectionStart);
  }

  // A big text's selection is copied from the core, which holds all of it.
  function copied(e, cut) {
    if (!large || area.selectionStart === area.selectionEnd) return;
    update();
    const [anchor, focus] = selection();
    e.preventDefault();
    e.clipboardData.setData('text/plain', Core.editor.textBetween(anchor, focus));
    if (cut) replaceSelection('');
  }

  function pasted(e) {
    if (!wideSelected()) return;
    e.preventDefault();
    replaceSelection(e.clipboardData.getData('text/plain'));
  }

  function replaceSelection(put) {
    update();
    const [anchor, focus] = selection();
    coreEdited(Core.editor.replaceBetween(anchor, focus, put.replace(/\r\n?/g, '\n')));
  }

  // A big text's undo and redo are the core's: the field's own starts afresh each time its window moves.
  function history(redo) {
    update();
    const step = redo ? Core.editor.redo() : Core.editor.undo();
    if (step) coreEdited(step);
  }

  // The core changed a big text: the field takes its window again, the caret where the change left it.
  function coreEdited(step) {
    wide = null;
    area.setSelectionRange(0, 0);
    total = Core.editor.lineCount();
    if (step.problems) showProblems();
    const keep = step.line >= winFirst && step.line < winFirst + text.count;
    setWindow(keep ? winFirst : step.line - (WINDOW >> 1), Core.editor.windowFrom(step.column));
    stopWalk();
    settleTimer = setTimeout(settle, SETTLE_MS);
    goToLine(step.line, step.column);
    lastCaret = [step.line, step.column];
  }

  // Ctrl+A in a big text: the whole text, though the field holds a window of it.
  function selectAll() {
    update();
    const last = total - 1;
    const box = scroller();
    const [top, left] = [box.scrollTop, box.scrollLeft];
    holdSelection([0, 0], [last, Core.editor.lines(last, 1, 0, 1)[0].length]);
    // The view stays where it was, as a text field's does.
    [box.scrollTop, box.scrollLeft] = [top, left];
  }

  // The walk of the whole text, once typing pauses.
  function settle() {
    showTitle();
    walkSlice();
  }

  function walkSlice() {
    const whole = Core.editor.settle();
    if (whole === null) return;
    if (!whole) {
      slices.port2.postMessage(walkRun);
      render();  // the lines in sight as far as they are walked
      return;
    }
    showProblems();
    render();
    caretLine = -1;
    caretMoved();
  }

  function stopWalk() {
    clearTimeout(settleTimer);
    ++walkRun;
  }

  // A text that has just come in is walked at once.
  function walkNow() {
    stopWalk();
    slices.port2.postMessage(walkRun);
  }

  function showProblems() {
    problems = Core.editor.problems();
    list.replaceChildren(...problems.map((p) => {
      const item = el('li');
      const b = el('button', `ed-entry p-${p.level}`, texts.levels[p.level] + p.text);
      b.type = 'button';
      b.title = p.message;
      b.addEventListener('click', () => { goToLine(p.line); area.focus(); });
      item.append(b);
      return item;
    }));
  }

  function showTitle() {
    const caption = `${texts.caption} — ${fileName()}${modified() ? '*' : ''}`;
    if (titleText.textContent !== caption) titleText.textContent = caption;
    frame.el.setAttribute('aria-label', caption);
  }

  // The caret's line: its place and problems said, its cells marked in the table.
  function caretMoved() {
    if (!windowing) keepCaretInColumns();
    // With no edit on its way, a caret kept from before one that changed nothing is stale.
    if (!frameAsked) [lastCaret, before] = [placeOf(area.selectionStart), null];
    // A selection's first line, as a text field's selectionStart has it, though the field may not hold it.
    const n = wide ? Math.min(wide.anchor[0], wide.focus[0]) : lineOf(area.selectionStart);
    if (n === caretLine) return;
    caretLine = n;
    const [info] = Core.editor.lines(n, 1, large ? colFirst : 0, large ? columns : 0);
    const cells = Core.editor.cells(n);
    set(lineStatus, 'textContent', cells.place + (info?.messages ? `. ${info.messages}` : ''));
    if (followingTable) return;
    if (cells.units.length) page.markCells(cells.units[0] + 1, cells.units.at(-1) + 1, cells.address + 1);
  }

  // Home and End of a big text go to the whole line's ends, not to those of
  // the columns the field holds.
  function lineEnd(end) {
    const n = lineOf(area.selectionStart);
    goToLine(n, end ? Core.editor.lines(n, 1, colFirst, columns)[0].length : 0);
  }

  // Ctrl+Home and Ctrl+End, PageUp and PageDown of a big text: the caret goes
  // to line n, in the whole text rather than in the lines the field holds,
  // and with Shift the selection follows it. The view moves with the caret
  // by as many lines, as a text field's does.
  function moveCaretTo(n, extend, wanted = null) {
    update();
    const [anchor, focus] = selection();
    n = Math.max(0, Math.min(total - 1, n));
    const column = Math.min(wanted ?? focus[1], Core.editor.lines(n, 1, 0, 1)[0].length);
    const box = scroller();
    const top = box.scrollTop + (n - focus[0]) * LINE;
    goToLine(n, column);
    box.scrollTop = Math.max(0, top);
    if (extend) holdSelection(anchor, [n, column]);
    caretLine = -1;
    caretMoved();
    render();
  }
  const pageLines = () => Math.max(1, Math.floor(scroller().clientHeight / LINE) - 1);

  function goToLine(n, column = 0) {
    n = Math.min(n, lineTotal() - 1);
    const from = large ? Core.editor.windowFrom(column) : 0;
    if (large && (n < winFirst || n >= winFirst + text.count || from !== colFirst)) {
      setWindow(n < winFirst || n >= winFirst + text.count ? n - (WINDOW >> 1) : winFirst, from);
    }
    const offset = offsetOf(n) + Math.min(column - colFirst, text.line(n - winFirst).length);
    wide = null;
    area.setSelectionRange(offset, offset);
    const y = n * LINE;
    const box = scroller();
    const x = column * charWidth;
    if (large && (x < box.scrollLeft || x > box.scrollLeft + box.clientWidth)) {
      box.scrollLeft = Math.max(0, x - box.clientWidth / 2);
    }
    if (y < box.scrollTop || y + LINE > box.scrollTop + box.clientHeight) {
      box.scrollTop = Math.max(0, y - box.clientHeight / 2);
    }
    caretLine = -1;
    caretMoved();
    render();
  }

  // A text the core's document has just taken: {text, crlf, utf8}.
  function show(shown, fileHandle) {
    handle = fileHandle;
    utf8Bar.hidden = !shown.utf8;
    stopWalk();
    large = Boolean(shown.large);
    wide = before = null;
    winFirst = colFirst = 0;
    widest = 0;
    total = Core.editor.lineCount();
    area.value = shown.text ?? '';
    text.set(shown.text ?? '');
    if (large) setWindow(0);
    pad();
    // The core walks a text of very many lines after it shows.
    if (large) walkNow();
    showProblems();
    status.textContent = fill(texts.encoding, shown.crlf ? 'CR LF' : 'LF');
    caretLine = -1;
    area.setSelectionRange(0, 0);
    scroller().scrollTop = 0;
    showTitle();
    render();
  }

  const showBytes = (name, bytes, fileHandle) => show(Core.editor.open(name, bytes), fileHandle);

  // The file's bytes read again as UTF-8: the text is then unsaved, and saving writes Windows-1251.
  function convertFromUtf8() {
    const decoded = Core.editor.convertUtf8();
    if (!decoded) return;
    utf8Bar.hidden = true;
    if (decoded.large) {
      // The core has taken the big text itself.
      total = Core.editor.lineCount();
      area.value = '';
      text.set('');
      winFirst = colFirst = 0;
      widest = 0;
      setWindow(0, 0);
      walkNow();
      showProblems();
      showTitle();
      goToLine(0);
      status.textContent = texts.utf8Converted;
      return;
    }
    // As one edit of the text field, so that its undo gives the file's text back.
    area.focus();
    area.select();
    if (!document.execCommand('insertText', false, decoded.text)) area.value = decoded.text;
    update();
    goToLine(0);
    status.textContent = texts.utf8Converted;
  }

  function open() {
    if (!opened) {
      opened = true;
      if (lastLoaded) showBytes(lastLoaded.name, lastLoaded.bytes, lastLoaded.handle);
      else show(Core.editor.newFile(), null);
    }
    const first = frame.placed !== true;
    Frames.bringUp(frame);
    if (first) place();
    if (large) pad();  // the textarea is measured now that it shows
    render();
  }

  // The first showing: clear of the run buttons, where it covers the least
  // of the windows shown; in the room's own pixels, whatever its scale.
  function place() {
    frame.placed = true;
    const others = ['panel', 'units', 'programs', 'timeline'].map((id) => Frames.get(id))
      .filter((f) => f && !f.el.hidden).map(Frames.box);
    const [panelLeft, panelTop] = Frames.box(Frames.get('panel'));
    // The client area is inside the border, under the title bar.
    const panelClient = [panelLeft + Frames.frameWidth / 2, panelTop + Frames.frameHeight - Frames.frameWidth / 2];
    const room = Room.logical();
    const [, , width, height] = Frames.box(frame);
    const [left, top] = Core.editor.place(room.width, room.height, width, height, others, panelClient);
    Frames.place(frame, left, top);
  }

  // Unsaved changes: "Сохранить", "Не сохранять" or "Отмена"; resolves true when the text may go.
  function mayDiscard() {
    if (!opened) return Promise.resolve(true);
    update();
    return modified() ? ask() : Promise.resolve(true);
  }

  // A file named name is to load from outside the editor: asks when the document says so.
  function mayLoad(name) {
    if (!opened) return Promise.resolve(true);
    update();
    return Core.editor.asksBeforeLoad(name) ? ask() : Promise.resolve(true);
  }

  function ask() {
    return new Promise((resolve) => {
      const d = el('dialog', 'box');
      d.setAttribute('aria-labelledby', 'ask-title');
      d.setAttribute('aria-describedby', 'ask-text');
      d.innerHTML = '<h2 id="ask-title"></h2><div class="body"><p id="ask-text"></p></div>' +
        '<div class="buttons"></div>';
      d.querySelector('.body').prepend(Pictures.icon('question'));
      d.querySelector('h2').textContent = texts.caption;
      d.querySelector('p').textContent = fill(texts.askSave, fileName());
      let answer = 'cancel';
      for (const [value, text] of [['save', texts.save], ['discard', texts.discard], ['cancel', texts.cancel]]) {
        const b = el('button', '', text);
        b.type = 'button';
        b.addEventListener('click', () => { answer = value; d.close(); });
        d.querySelector('.buttons').append(b);
      }
      d.addEventListener('close', async () => {
        d.remove();
        if (answer === 'save') return resolve(await save(false));
        resolve(answer === 'discard');
      });
      document.body.append(d);
      d.showModal();
      d.querySelector('button').focus();
    });
  }

  function encode(toLoad) {
    update();
    const encoded = Core.editor.encodeOwn(toLoad);
    if (encoded.refusal === undefined) return encoded.bytes;
    Boxes.add([{ kind: 'warning', text: encoded.refusal }]);
    return null;
  }

  function download(name, bytes) {
    const a = el('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  async function saveAsHandle() {
    try {
      return await window.showSaveFilePicker({ suggestedName: fileName(), types: page.fileTypes() });
    } catch { return null; }
  }

  // Ctrl+S writes through the file's handle where the browser gave one, else
  // downloads; Ctrl+Shift+S asks for a file where the browser can. Resolves
  // true once the text is saved.
  async function save(asNew) {
    update();
    const bytes = encode(false);
    if (!bytes) return false;
    let to = asNew ? null : handle;
    if (!to && window.showSaveFilePicker) {
      to = await saveAsHandle();
      if (!to) return false;
    }
    try {
      if (to) {
        const out = await to.createWritable();
        await out.write(bytes);
        await out.close();
      } else {
        download(fileName(), bytes);
      }
    } catch (e) {
      Boxes.add([{ kind: 'error', text: fill(texts.cannotWrite, to?.name ?? fileName(), e.message) }]);
      return false;
    }
    const machines = Core.editor.saved(to?.name ?? fileName(), bytes);
    handle = to;
    showTitle();
    if (machines) page.machineFileSaved(fileName(), to);
    return true;
  }

  async function newFile() {
    if (!(await mayDiscard())) return;
    show(Core.editor.newFile(), null);
    area.focus();
  }

  // The text goes through the same loader call as a file of these bytes.
  function loadIntoMachine() {
    if (!page.canLoad()) { status.textContent = texts.running; return; }
    update();
    const bytes = encode(true);
    if (!bytes) return;
    page.load(fileName(), bytes);
  }

  function showFind() {
    findBar.hidden = false;
    const selected = area.value.slice(area.selectionStart, area.selectionEnd);
    if (selected && !selected.includes('\n')) findText.value = selected;
    findText.focus();
    findText.select();
  }

  function hideFind() {
    findBar.hidden = true;
    foundLine = -1;
    render();
    area.focus();
  }

  // Case aside, from the caret on, round the end.
  function find(step) {
    const wanted = findText.value;
    if (!wanted) return;
    update();
    const from = step > 0 ? area.selectionEnd : area.selectionStart;
    const line = lineOf(from);
    const found = Core.editor.find(wanted, line, colFirst + from - offsetOf(line), step < 0);
    if (!found) { status.textContent = fill(texts.notFound, wanted); return; }
    goToLine(found.line, found.column);
    const at = offsetOf(found.line) + found.column - colFirst;
    area.setSelectionRange(at, at + found.length);
    // From the find bar the focus stays there; the match's line shows where it is.
    if (findBar.contains(document.activeElement)) {
      foundLine = found.line;
      render();
    } else {
      area.focus();
    }
  }

  function keys(e) {
    const ctrl = e.ctrlKey || e.metaKey;
    const code = (letter) => e.code === `Key${letter}`;
    let action = null;
    if (ctrl && !e.altKey && code('S')) action = () => save(e.shiftKey);
    else if (ctrl && e.key === 'Enter') action = loadIntoMachine;
    else if (ctrl && !e.shiftKey && code('F')) action = showFind;
    else if (e.altKey && e.shiftKey && !ctrl && code('N')) action = newFile;
    else if (e.key === 'F3' && !ctrl) action = () => (findText.value ? find(e.shiftKey ? -1 : 1) : showFind());
    else if (large && e.target === area && !ctrl && !e.altKey && !e.shiftKey && (e.key === 'Home' || e.key === 'End')) {
      action = () => lineEnd(e.key === 'End');
    } else if (large && e.target === area && !e.altKey && (e.key === 'PageUp' || e.key === 'PageDown') && !ctrl) {
      action = () => moveCaretTo(selection()[1][0] + (e.key === 'PageDown' ? pageLines() : -pageLines()), e.shiftKey);
    } else if (large && e.target === area && ctrl && !e.altKey && (e.key === 'Home' || e.key === 'End')) {
      action = () => (e.key === 'End' ? moveCaretTo(total - 1, e.shiftKey, Infinity) : moveCaretTo(0, e.shiftKey, 0));
    } else if (large && e.target === area && ctrl && !e.altKey) {
      if (code('Z')) action = () => history(e.shiftKey);
      else if (code('Y') && !e.shiftKey) action = () => history(true);
      else if (code('A') && !e.shiftKey) action = selectAll;
    }
    // Moved without Shift, the caret leaves a selection the field holds not all of.
    if (!e.shiftKey && /^(Arrow|Page|Home|End)/.test(e.key)) wide = null;
    if (!action) return;
    e.preventDefault();
    e.stopPropagation();
    action();
  }

  // The program table: a double click opens the editor at the cell's line,
  // a selected cell moves the editor to its line.
  function followTable(grid) {
    const cellOf = (e) => {
      const cell = e.target.closest('.cell');
      return cell && !cell.classList.contains('fixed') ? [Number(cell.dataset.c), Number(cell.dataset.r)] : null;
    };
    const goToCell = ([c, r]) => {
      const n = Core.editor.lineOfCell(c - 1, r - 1);
      if (n < 0) return;
      followingTable = true;
      goToLine(n);
      followingTable = false;
    };
    grid.el.addEventListener('click', (e) => {
      const cell = cellOf(e);
      if (cell && opened && !frame.el.hidden) goToCell(cell);
    });
    grid.el.addEventListener('dblclick', (e) => {
      const cell = cellOf(e);
      if (!cell) return;
      open();
      goToCell(cell);
      area.focus();
    });
  }

  function addOpenButton(programs, close) {
    const b = el('button', 'ctl', texts.button);
    b.type = 'button';
    b.dataset.name = 'EditorButton';
    b.title = `${texts.open} (${tipKey('Control+E')})`;
    b.setAttribute('aria-label', texts.open);
    b.setAttribute('aria-keyshortcuts', 'Control+E');
    // From the places the layout gave, not from a layout of the page.
    const px = (value) => parseFloat(value);
    const right = px(close.style.left) + px(close.style.width) + 8;
    Object.assign(b.style, { left: `${right}px`, top: close.style.top, height: close.style.height,
      width: `${Math.min(px(close.style.width), px(programs.client.style.width) - right - 8)}px` });
    b.addEventListener('click', () => { open(); area.focus(); });
    close.after(b);
    const stops = programs.tabStops;
    stops.splice(stops.indexOf(close) + 1, 0, b);
  }

  // actions: load(name, bytes), canLoad(), markCells(c0, c1, r), fileTypes(),
  // machineFileSaved(name, handle): the machine's text was saved as that file.
  function setUp(editorTexts, actions, programs, close, grid) {
    texts = editorTexts;
    page = actions;
    columns = Core.editor.windowColumns();
    build();
    addOpenButton(programs, close);
    followTable(grid);
    document.addEventListener('keydown', (e) => {
      if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || e.code !== 'KeyE') return;
      if (document.querySelector('dialog[open]')) return;
      e.preventDefault();
      open();
      area.focus();
    });
    window.addEventListener('beforeunload', (e) => {
      if (!opened) return;
      update();
      if (!modified()) return;
      e.preventDefault();
      e.returnValue = '';
    });
  }

  // Every file the machine loads from outside the editor; the text follows
  // it when the document says so.
  function loaded(name, bytes, fileHandle) {
    if (!bytes) return;
    lastLoaded = { name, bytes, handle: fileHandle };
    if (opened && Core.editor.followsLoad(name, bytes)) showBytes(name, bytes, fileHandle);
  }

  return { setUp, open, loaded, mayDiscard, mayLoad, update, goToLine, isOpen: () => opened && !frame.el.hidden };
})();
