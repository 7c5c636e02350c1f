// The one way into the core: every call goes through the C functions of the
// WebAssembly module; the page keeps no state of the machine of its own.
const Core = (() => {
  let m = null;
  const encoder = new TextEncoder();

  // A text or bytes in the module's memory for one call.
  function withBytes(bytes, use) {
    const at = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, at);
    m.HEAPU8[at + bytes.length] = 0;
    try { return use(at, bytes.length); } finally { m._free(at); }
  }
  const withText = (text, use) => withBytes(encoder.encode(text), use);
  // A returned text: the browser finds its end and decodes it, both natively.
  const decoder = new TextDecoder();
  const text = (at) => decoder.decode(m.HEAPU8.subarray(at, m.HEAPU8.indexOf(0, at)));
  const json = (at) => JSON.parse(text(at));

  return {
    // The module unpack.js compiles while the page is read.
    async init() {
      m = await ZyntCore({
        instantiateWasm(imports, receive) {
          CoreModule.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
          return {};
        },
      });
    },
    // What the core's allocations hold now, for the benchmarks: the module's
    // memory itself only ever grows.
    heapInUse: () => m._zynt_heap_in_use(),
    layouts: (w, h, fw, fh) => json(m._zynt_layouts(w, h, fw, fh)),
    // The windows' scale in percent for a room of w by h.
    zoom: (w, h, fw, fh) => m._zynt_zoom(w, h, fw, fh),
    // source: where the file comes from ("button", "drop", "reload",
    // "example", "editor"). bytes null: the file could not be read. False
    // when the core refuses a load now, as while a run is in progress.
    load(source, name, bytes) {
      return withText(source, (s) => withText(name, (n) => withBytes(bytes ?? new Uint8Array(),
        (b, size) => m._zynt_load(s, n, b, bytes ? size : -1) === 1)));
    },
    // "Поделиться": the address with the packed program, or the error why not.
    linkAddress: (base, deflated, task) => withText(base, (b) => withBytes(deflated,
      (d, size) => withText(task, (t) => json(m._zynt_link_address(b, d, size, t))))),
    parseLink: (address) => withText(address, (a) => json(m._zynt_link_parse(a))),
    mayLoad: (source) => withText(source, (s) => m._zynt_may_load(s) === 1),
    // By the core's numbering of the run buttons: 0 load, 1 start, 2 stop, 3 next.
    start: () => m._zynt_press(1),
    stop: () => m._zynt_press(2),
    next: () => m._zynt_press(3),
    tick: () => m._zynt_tick(),
    setStepMode: (step) => m._zynt_set_step_mode(step ? 1 : 0),
    setSpeed: (index) => m._zynt_set_speed(index),
    setInputLine: (text) => withText(text, (t) => m._zynt_set_input_line(t)),
    showCommand: (unit) => m._zynt_show_command(unit),
    selectCell: (column, row) => m._zynt_select_cell(column, row),
    goToTick: (tick, unit) => m._zynt_go_to_tick(tick, unit) === 1,
    stepForward: (unit) => m._zynt_step_forward(unit) === 1,
    state: (afterLoad, screenFrom) => json(m._zynt_state(afterLoad ? 1 : 0, screenFrom)),
    table: (first, count) => json(m._zynt_table(first, count)),
    timeline: (v) => json(m._zynt_timeline(v.firstTick, v.tickWidth, v.width, v.height, v.top ?? 0)),
    hit: (v, x, y) => json(m._zynt_timeline_hit(v.firstTick, v.tickWidth, v.width, v.height, v.top ?? 0, x, y)),
    // The timeline window's view as the core keeps it, after each change.
    view: {
      resize: (width, height) => json(m._zynt_timeline_resize(width, height)),
      // The rows' vertical scroll: the picture's row at the window's top.
      rowsFrom: (top) => json(m._zynt_timeline_rows_from(top)),
      // null: nothing to draw; else repaint is [left, right], or null for all.
      refresh: (visible) => json(m._zynt_timeline_refresh(visible ? 1 : 0)),
      forget: () => m._zynt_timeline_forget(),
      zoom: (steps, atX) => json(m._zynt_timeline_zoom(steps, atX)),
      scrollTo: (first) => json(m._zynt_timeline_scroll_to(first)),
      scrollPages: (pages) => json(m._zynt_timeline_scroll_pages(pages)),
      reveal: () => json(m._zynt_timeline_reveal()),
      // {view, shift} of a strip drawn alone, or null to draw it all.
      part: (left, right) => json(m._zynt_timeline_part(left, right)),
    },
    // The check window: its words, the task chosen, "Проверить", a failed case run.
    check: {
      setup: () => json(m._zynt_check_setup()),
      choose: (index) => json(m._zynt_check_choose(index)),
      chooseFile: (bytes) => withBytes(bytes, (b, size) => json(m._zynt_check_choose_file(b, size))),
      run: () => json(m._zynt_check()),
      // {started, note}
      replay: (row) => json(m._zynt_check_replay(row)),
    },
    description: () => text(m._zynt_timeline_description()),
    svg: () => text(m._zynt_timeline_svg()),
    // The statistics window's content; null when nothing changed, unless always.
    stats: (always) => json(m._zynt_stats(always ? 1 : 0)),
    // The timeline's marks: the critical path, and one unit's waits (-1 none).
    marks: (path, waitsOf) => m._zynt_timeline_marks(path ? 1 : 0, waitsOf),
    // The program editor's view of its text.
    editor: {
      // The editor's file from now on: {text, crlf, utf8}.
      // The bytes go straight into the editor's room in the module: a big file is not copied twice.
      open: (name, bytes) => withText(name, (n) => {
        const at = m._zynt_editor_room(bytes.length);
        m.HEAPU8.set(bytes, at);
        return json(m._zynt_editor_open(n));
      }),
      newFile: () => json(m._zynt_editor_new_file()),
      convertUtf8: () => json(m._zynt_editor_convert_utf8()),
      name: () => text(m._zynt_editor_name()),
      modified: () => m._zynt_editor_modified() === 1,
      asksBeforeLoad: (name) => withText(name, (n) => m._zynt_editor_asks_before_load(n) === 1),
      followsLoad: (name, bytes) => withText(name, (n) => withBytes(bytes, (b, size) => m._zynt_editor_follows_load(n, b, size) === 1)),
      // True when the saved file is now the machine's.
      saved: (name, bytes) => withText(name, (n) => withBytes(bytes, (b, size) => m._zynt_editor_saved(n, b, size) === 1)),
      // True when the problem list changed. With lastHeld, the text field held
      // each line from fromColumn on, and lastHeld columns of the last line replaced.
      replace: (first, count, lines, fromColumn = 0, lastHeld = -1) => withText(lines.join('\n'),
        (t, size) => m._zynt_editor_replace(first, count, lines.length, t, size, fromColumn, lastHeld) === 1),
      // A big text's edit, kept for undo; before and after: the caret's [line, column].
      edit: (first, count, lines, fromColumn, lastHeld, before, after) => withText(lines.join('\n'),
        (t, size) => m._zynt_editor_edit(first, count, lines.length, t, size, fromColumn, lastHeld,
          ...before, ...after) === 1),
      // A big text's selection between two [line, column]: its text, and its
      // replacement, which gives {line, column, problems} of the caret after it.
      textBetween: (from, to) => text(m._zynt_editor_text_between(...from, ...to)),
      replaceBetween: (from, to, put) => withText(put,
        (t, size) => json(m._zynt_editor_replace_between(...from, ...to, t, size))),
      // A big text's step taken back or put again: the same, or null.
      undo: () => json(m._zynt_editor_undo()),
      redo: () => json(m._zynt_editor_redo()),
      lineCount: () => m._zynt_editor_line_count(),
      // With columns, each line's text is only those, and length tells the whole.
      lines: (first, count, fromColumn = 0, columns = 0) => json(m._zynt_editor_lines(first, count, fromColumn, columns)),
      // A big text's field holds windowColumns of each line, from windowFrom(column) on.
      windowColumns: () => m._zynt_editor_window_columns(),
      windowFrom: (column) => m._zynt_editor_window_from(column),
      problems: () => json(m._zynt_editor_problems()),
      lineOfCell: (unit, address) => m._zynt_editor_line_of_cell(unit, address),
      cells: (line) => json(m._zynt_editor_cells(line)),
      // {bytes} or {refusal}: the box that refuses to save, or to load.
      encode(text, toLoad) {
        const said = withText(text, (t, size) => json(m._zynt_editor_encode(t, size, toLoad ? 1 : 0)));
        if (said.refusal !== undefined) return said;
        const at = m._zynt_editor_encoded();
        return { bytes: m.HEAPU8.slice(at, at + said.size) };
      },
      // The same for the text the core holds.
      encodeOwn(toLoad) {
        const said = json(m._zynt_editor_encode_own(toLoad ? 1 : 0));
        if (said.refusal !== undefined) return said;
        const at = m._zynt_editor_encoded();
        return { bytes: m.HEAPU8.slice(at, at + said.size) };
      },
      // {line, column, length} of the next match, or null.
      find: (wanted, line, column, backward) =>
        withText(wanted, (w) => json(m._zynt_editor_find(w, line, column, backward ? 1 : 0))),
      // One slice of the walk: null when none was due, else whether it is whole now.
      settle: () => [null, false, true][m._zynt_editor_settle()],
      // panelClient: where the control panel's client area stands, [left, top].
      place: (pageWidth, pageHeight, width, height, others, panelClient) =>
        withText(others.flat().join(' '), (o) => json(m._zynt_editor_place(pageWidth, pageHeight, width, height, o,
          ...panelClient))),
    },
  };
})();
