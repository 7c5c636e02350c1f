// Start-up and the page's clock: the windows, the keys, the timer events.
const Page = (() => {
  let clock = null;        // the page's timer while the core's is on
  let period = -1;         // the core's timer period it serves
  let pendingFocus = null;
  let lastState = null;
  let frameAsked = false;
  const CATCH_UP = 100;    // ms

  // Everything the windows show after a call into the core, and its boxes.
  function refresh(afterLoad = false, fromClock = false) {
    const state = Core.state(afterLoad, Windows.screenCount());
    lastState = state;
    Windows.sync(state);
    Timeline.sync(state);
    Stats.sync();
    if (state.focus) pendingFocus = state.focus;
    if (state.boxes.length) {
      stopClock();
      Boxes.add(state.boxes, () => { focusNow(); refresh(); });
    } else {
      focusNow();
      if (!fromClock) serveTimer(state.timer);
    }
    return state;
  }

  function focusNow() {
    if (pendingFocus && !Boxes.isOpen()) Windows.focus(pendingFocus);
    pendingFocus = null;
  }

  function stopClock() {
    clearTimeout(clock);
    clock = null;
    period = -1;
  }

  // The core's timer: a fresh period starts a fresh page clock, whose events
  // keep to the interval on average, as a desktop timer does.
  function serveTimer(timer) {
    if (!timer.on || Boxes.isOpen()) return stopClock();
    if (timer.period === period && clock) return;
    stopClock();
    period = timer.period;
    let due = performance.now() + timer.interval;
    const event = () => {
      clock = null;
      // A late event makes up the ticks it missed, as far as CATCH_UP back:
      // a busy moment of the computer costs no ticks, a long stall is not
      // made up. The windows follow once a frame, as a desktop paints once
      // for many changes; a box, a stopped clock or a new period is seen at once.
      due = Math.max(due, performance.now() - CATCH_UP);
      do {
        const said = Core.tick();
        due += timer.interval;
        if ((said & 1) === 0 || (said & 2) !== 0 || said >> 2 !== period) {
          const state = refresh(false, true);
          return serveTimer(state.timer);
        }
      } while (due <= performance.now());
      if (!frameAsked) {
        frameAsked = true;
        requestAnimationFrame(() => { frameAsked = false; if (clock) refresh(false, true); });
      }
      clock = setTimeout(event, due - performance.now());
    };
    clock = setTimeout(event, timer.interval);
  }

  const busy = () => Boxes.isOpen();
  const act = (f, afterLoad = false) => (...args) => { if (busy()) return; f(...args); refresh(afterLoad); };

  // Whether a file from source may load now is the core's answer. The
  // editor's own text loads without asking; a file from outside the editor
  // asks as its document says, and the text follows it.
  // Says whether the load went ahead.
  async function loadBytes(name, bytes, source) {
    if (busy()) return false;
    if (!Core.mayLoad(source)) {
      tell(RUNNING_REFUSAL.replace('%1', name));
      return false;
    }
    const fromEditor = source === 'editor';
    if ((!fromEditor && !(await Editor.mayLoad(name))) || busy()) return false;
    if (!Core.load(source, name, bytes)) {
      tell(RUNNING_REFUSAL.replace('%1', name));
      return false;
    }
    tell('');
    Share.remember(name, bytes);
    if (!fromEditor) Editor.loaded(name, bytes, Files.handle());
    refresh(true);
    return true;
  }
  const canLoad = (source) => !busy() && Core.mayLoad(source);
  const RUNNING_REFUSAL = 'Идёт выполнение программы: файл «%1» не загружен. Загрузить его можно после «Стоп».';
  // Why a dropped file does not load now; %1 is its name.
  const dropRefusal = () => {
    if (busy() || document.querySelector('dialog[open]')) return 'Файл «%1» не загружен: сначала закройте окно сообщения.';
    if (!canLoad('drop')) return RUNNING_REFUSAL;
    return null;
  };

  // A note above the examples list, for what the page refused without a box:
  // a box would stop the run the user is watching.
  function tell(text) {
    const note = document.getElementById('page-note');
    note.textContent = text;
    note.hidden = !text;
  }

  // "Поделиться" (Alt+Shift+L): the address with the program, copied.
  const SHARE_KEY = 'Alt+Shift+L';
  async function share() {
    if (busy()) return;
    const result = await Share.share();
    if (result.box) Boxes.add([{ kind: 'error', text: result.box }]);
    else tell(result.note);
  }

  // The program the page was opened with, if its address carries one.
  async function openLinked() {
    const linked = await Share.opened();
    if (!linked) return;
    if (linked.box) return Boxes.add([{ kind: 'error', text: linked.box }]);
    await Share.open(linked, (name, bytes) => Files.openLinked(name, bytes, loadBytes));
    if (linked.task) Check.chooseTask(linked.task);
  }

  async function reload() {
    if (!canLoad('reload')) return;
    const result = await Files.reload();
    if (result?.box) Boxes.add([{ kind: 'information', text: result.box }]);
  }

  function download(name, blob) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // "Сохранить…": SVG, the whole run; PNG, what the window shows. The texts
  // are the desktop dialog's: its title, its types, the name it suggests.
  function save(texts) {
    const d = document.createElement('dialog');
    d.className = 'box';
    d.setAttribute('aria-labelledby', 'save-title');
    d.innerHTML = '<h2 id="save-title"></h2><div class="buttons"></div>';
    d.querySelector('h2').textContent = texts.pictureSaveTitle;
    const choices = [...texts.pictureTypes.map(([name, pattern]) => [`${name} (${pattern})`, pattern.replace(/^\*/, '')]),
      ['Отмена', '']];
    d.querySelector('.buttons').append(...choices.map(([text, ending]) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.value = ending;
      b.textContent = text;
      return b;
    }));
    d.addEventListener('click', async (e) => {
      const ending = e.target.closest('button')?.value;
      if (ending === undefined) return;
      d.close();
      d.remove();
      const name = texts.pictureName + ending;
      if (ending === '.svg') download(name, new Blob([Core.svg()], { type: 'image/svg+xml' }));
      if (ending === '.png') download(name, await Timeline.png());
    });
    document.body.append(d);
    d.showModal();
  }

  // Between the windows: F6 and Shift+F6 go round the shown windows and the
  // examples list, as between a desktop program's panes; Alt+Shift+1 … 4
  // press the "Показ окон" buttons, whose Ctrl+1, 2, 3 the browser keeps for
  // its tabs. Chromium hands both to the page before it acts on them itself.
  const ROUND = ['panel', 'units', 'programs', 'timeline', 'stats', 'editor', 'check', 'examples'];
  const SHOW_KEYS = [['Digit1', 'SpeedButton1', 'units'], ['Digit2', 'SpeedButton2', 'programs'],
    ['Digit3', 'SpeedButton3', 'timeline'], ['Digit4', 'SpeedButton4', 'stats']];
  const examplesList = () => document.getElementById('examples');

  function enter(id) {
    if (id !== 'examples') return Frames.focusInto(Frames.get(id));
    const list = examplesList();
    const last = [...list.querySelectorAll('button')].find((b) => b === list.lastFocus);
    (last ?? list.querySelector('button'))?.focus();
  }

  const focusedPlace = () => (examplesList().contains(document.activeElement) ? 'examples' : Frames.activeId());

  function goRound(step) {
    const shown = ROUND.filter((id) => id === 'examples' || (Frames.get(id) && !Frames.get(id).el.hidden));
    const now = focusedPlace();
    const at = Math.max(0, shown.indexOf(now));
    enter(shown[(at + step + shown.length) % shown.length]);
  }

  function windowKeys(e) {
    if (e.key === 'F6' && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      goRound(e.shiftKey ? -1 : 1);
      return true;
    }
    const altShift = e.altKey && e.shiftKey && !e.ctrlKey && !e.metaKey;
    if (altShift && e.code === 'KeyW') {
      e.preventDefault();
      Frames.get(focusedPlace())?.closeButton?.click();
      return true;
    }
    const show = altShift && SHOW_KEYS.find(([code]) => code === e.code);
    if (!show) return false;
    e.preventDefault();
    Windows.controls.panel[show[1]].click();
    enter(show[2]);
    return true;
  }

  function showKeysInTips() {
    SHOW_KEYS.forEach(([code, name]) => {
      const b = Windows.controls.panel[name];
      const key = `Alt+Shift+${code.slice(-1)}`;
      b.title = `${b.title} (${key})`;
      b.setAttribute('aria-keyshortcuts', key);
    });
  }

  // Under the examples, the note for refusals and the page's own keys.
  function fillBar() {
    const note = document.createElement('p');
    note.id = 'page-note';
    note.setAttribute('role', 'alert');  // announced as it appears
    note.hidden = true;
    examplesList().prepend(note);
    const shareButton = document.createElement('button');
    shareButton.type = 'button';
    shareButton.id = 'share';
    shareButton.textContent = 'Поделиться';
    // The tip as every tip of the page: the button's name and its key.
    shareButton.title = `Поделиться (${SHARE_KEY})`;
    shareButton.setAttribute('aria-keyshortcuts', SHARE_KEY);
    shareButton.setAttribute('aria-description', 'ссылка на загруженную программу, которая откроет с ней страницу');
    shareButton.addEventListener('click', () => share());
    examplesList().append(shareButton);
    const help = document.createElement('p');
    help.id = 'keys-help';
    // Two short lines beside the examples: the bar keeps to one row on most screens.
    help.textContent = 'F6, Shift+F6 — к следующему окну или к примерам;\nAlt+Shift+1, 2, 3, 4 — показ окон; ' +
      `${Frames.CLOSE_KEY} — закрыть окно.`;
    examplesList().append(help);
    examplesList().addEventListener('focusin', (e) => { examplesList().lastFocus = e.target; });
  }

  // The desktop's keys: the run keys on the control panel, F5 and Ctrl+R anywhere.
  function keys(e) {
    if (busy() || document.querySelector('dialog[open]')) return;
    if (windowKeys(e)) return;
    if (e.altKey && e.shiftKey && e.code === 'KeyL') { e.preventDefault(); return share(); }
    const onPanel = Frames.activeId() === 'panel';
    const press = (b) => { e.preventDefault(); if (!Windows.runButton(b).disabled) Windows.runButton(b).click(); };
    const ctrl = e.ctrlKey || e.metaKey;
    if (e.key === 'F5' || (ctrl && (e.key === 'r' || e.key === 'R' || e.code === 'KeyR'))) { e.preventDefault(); return reload(); }
    if (!onPanel) return;
    const button = Object.keys(runKeys).find((b) => isKey(e, runKeys[b]));
    if (button) press(button);
  }

  // A key as the core writes it, "Ctrl+O" or "F9"; a letter by its place on
  // the keyboard too, whatever the keyboard layout types there.
  let runKeys = {};
  function isKey(e, key) {
    const name = key.replace(/^Ctrl\+/, '');
    if (name !== key && !(e.ctrlKey || e.metaKey)) return false;
    if (name.length === 1) return e.key.toUpperCase() === name || e.code === `Key${name}`;
    return e.key === (name === 'Esc' ? 'Escape' : name);
  }

  function placeWindows(layouts) {
    const p = layouts.placement;
    const make = (id, layout, options) => {
      const f = Frames.make(id, layout.caption, layout.clientWidth, layout.clientHeight, options);
      Frames.place(f, ...p[id]);
      return f;
    };
    make('panel', layouts.panel, { name: layouts.panel.name });
    make('units', layouts.units, { closable: true, name: 'Form_p0' });
    make('programs', layouts.programs, { closable: true, name: 'Form2' });
    Timeline.make(p.timeline, p.timelineClient, layouts.timelineMinHeight, {
      goTo: (t, u) => { const ok = !busy() && Core.goToTick(t, u); if (ok) refresh(); return ok; },
      stepForward: (u) => { const ok = !busy() && Core.stepForward(u); if (ok) refresh(); return ok; },
      save: () => { if (!busy()) save(layouts.texts); },
      refresh: () => refresh(),
    }, layouts.texts);
    // Placed as the timeline is, by the same rule.
    Stats.make(p.timeline, p.timelineClient, layouts.timelineMinHeight, {
      // The marks are drawn in the timeline: a hidden one comes up.
      choose: (unit) => {
        Timeline.markWaits(unit);
        if (unit >= 0 && Timeline.frame().el.hidden) Frames.bringUp(Timeline.frame());
      },
    }, layouts.texts.stats);
  }

  async function start() {
    const core = Core.init();
    // The examples bar first: the room is what it leaves. It needs nothing
    // of the core, so the page lays it out, its fonts found, while the
    // core's WebAssembly is still being compiled; it takes no clicks before
    // the windows are there.
    Files.listExamples(loadBytes);
    fillBar();
    examplesList().inert = true;
    Room.size();
    await core;
    performance.mark('zynt-core');
    // Its button joins the bar, so it comes before the room is measured.
    Check.setUp({
      busy,
      // The input line changed as after a load; the timeline shows how the case went.
      afterReplay: () => {
        refresh(true);
        Windows.controls.panel.SpeedButton3.click();
      },
    });
    const { width, height } = Room.size();
    const layouts = Core.layouts(width, height, Frames.frameWidth, Frames.frameHeight);
    Room.zoomTo(layouts.zoom);
    Room.follow((w, h) => Core.zoom(w, h, Frames.frameWidth, Frames.frameHeight));
    Boxes.setTitles(layouts.texts.boxTitles);
    Pictures.setUp(layouts.pictures, layouts.boxIcons);
    runKeys = layouts.runKeys;
    placeWindows(layouts);
    Windows.setUp(layouts, {
      load: act(() => Files.choose()),
      start: act(() => Core.start(), true),
      stop: act(() => Core.stop()),
      next: act(() => Core.next()),
      speed: act((i) => Core.setSpeed(i)),
      stepMode: act((step) => Core.setStepMode(step)),
      inputLine: (text) => Core.setInputLine(text),
      showCommand: act((u) => { Core.showCommand(u); Frames.bringUp(Frames.get('programs')); }),
      selectCell: (c, r) => Core.selectCell(c, r),
      bringUp: (id) => Frames.bringUp(Frames.get(id)),
    });
    Files.setUp(loadBytes, dropRefusal, tell, layouts.fileTypes);
    Editor.setUp(layouts.texts.editor, {
      load: (name, bytes) => loadBytes(name, bytes, 'editor'),
      canLoad: () => canLoad('editor'),
      markCells: (first, last, row) => {
        const grid = Windows.grids().prog;
        Core.selectCell(first, row);
        grid.mark(first, row, last);
        grid.reveal(row);
      },
      fileTypes: () => Files.types(),
      machineFileSaved: (name, handle) => { Files.adopt(name, handle); refresh(); },
    }, Frames.get('programs'), Windows.controls.programs.BitBtn1, Windows.grids().prog);
    showKeysInTips();
    document.addEventListener('keydown', keys);
    Frames.bringUp(Frames.get('units'));
    Frames.bringUp(Frames.get('programs'));
    Frames.bringUp(Frames.get('panel'));
    refresh(true);
    await openLinked();
    Windows.focus('load');
    examplesList().inert = false;
    document.body.dataset.ready = 'true';
    performance.mark('zynt-ready');
  }

  return { start, refresh, state: () => lastState };
})();

Page.start();
