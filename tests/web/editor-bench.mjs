// The program editor's figure (a benchmark, not a test): what one keystroke
// costs in a 10,000-line file, and in the biggest text the editor's field
// holds whole (3,000 lines of 64 characters), from the textarea's own edit through the
// core's analysis of the changed lines to the view, the margin, the marks and
// the problem list laid out again; the 90th percentile against one frame.
// The editor's own part (from the changed text to the laid-out view) is
// shown apart from the browser's own edit of a textarea that long.
// Then the big files: the time from a file's load until the editor has drawn
// it, a keystroke in it, and how much the page's renderer grew by for it;
// for a text of very many lines, the core's walk of it after it shows: how
// long until the lines in sight are coloured, until the walk is whole, and
// the longest slice of it (the core's part, and the longest the page did not
// answer, the lines drawn again included).
import { execFileSync } from 'node:child_process';
import { openPage } from './page.mjs';

// The resident memory of each of the browser's renderers, of this profile's browser only.
function renderers(profile) {
  const rows = execFileSync('ps', ['-eo', 'pid=,ppid=,rss=,args='], { encoding: 'utf8' }).trim().split('\n')
    .map((r) => r.trim().match(/^(\d+)\s+(\d+)\s+(\d+)\s+(.*)$/)).filter(Boolean)
    .map(([, pid, ppid, rss, args]) => ({ pid: +pid, ppid: +ppid, rss: +rss * 1024, args }));
  const ours = new Set(rows.filter((r) => r.args.includes(`--user-data-dir=${profile}`) && !r.args.includes('--type=')).map((r) => r.pid));
  for (let grown = true; grown;) {
    grown = false;
    for (const r of rows) if (ours.has(r.ppid) && !ours.has(r.pid)) { ours.add(r.pid); grown = true; }
  }
  return new Map(rows.filter((r) => ours.has(r.pid) && r.args.includes('--type=renderer')).map((r) => [r.pid, r.rss]));
}

// The page's own renderer: the one that grows when the page fills 64 MB. The
// browser's other renderers (a spare one, its own pages) come and go by
// themselves, by more than a small file's budget.
async function pageRenderer(p) {
  const before = renderers(p.profile);
  await p.page.evaluate(() => { window.filled = new Uint8Array(64 * 2 ** 20).fill(1); });
  const after = renderers(p.profile);
  await p.page.evaluate(() => { delete window.filled; });
  const [pid] = [...after].sort(([a, x], [b, y]) => (y - (before.get(b) ?? 0)) - (x - (before.get(a) ?? 0)))[0];
  return pid;
}
const rendererBytes = (p) => renderers(p.profile).get(p.renderer) ?? 0;

// The files that once froze the page, made in the page itself.
const BIG = [
  ['5 MB of 1.7 million one-character lines', 'lines', 1_700_000, '\r\n'],
  ['2 MB of 1,048,576 one-character lines', 'lines', 1_048_576, '\n'],
  ['one line of 200,000 characters', 'long', 200_000, '\r\n'],
  ['2 MB of 28,735 comment lines', 'comments', 28_735, '\r\n'],
];

// What the page's renderer holds once the garbage is collected, so that what
// the page has let go of does not count: at once, and once the browser has
// had some seconds to hand back the pages it freed, as it does by itself.
const SETTLING_MS = 8000;
async function settledBytes(p, cdp) {
  const pause = (ms) => p.page.evaluate((ms) => new Promise((resolve) => setTimeout(resolve, ms)), ms);
  await pause(500);  // the editor's walk at the typing pause is over
  await cdp.send('HeapProfiler.collectGarbage');
  await pause(300);
  const now = rendererBytes(p);
  await pause(SETTLING_MS);
  return { now, settled: rendererBytes(p) };
}

async function bigFile(p, [name, kind, size, end]) {
  const { page } = p;
  const cdp = await p.context.newCDPSession(page);
  p.renderer ??= await pageRenderer(p);
  // A small file with a bad command first, in the editor too, as a student's
  // session starts: what the page takes once for its first load, box and
  // editor, whatever the file, is not the big file's.
  await page.evaluate(async () => {
    const bytes = new TextEncoder().encode('>P0\r\n1\r\nX\r\n');
    Core.load('button', 'small.zy', bytes);
    Page.refresh(true);
    Editor.loaded('small.zy', bytes, null);
    Editor.open();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    for (let box; (box = document.querySelector('dialog.box[open]'));) box.querySelector('button').click();
  });
  // The file's bytes, made as a file's read gives them: with no text of the whole in the page.
  await page.evaluate(([kind, size, end]) => {
    const parts = [];
    if (kind === 'lines') parts.push(`>P1${end}`, [`1${end}`, size - 2], '1');
    if (kind === 'long') parts.push(`>P1${end}`, ['1', size], end);
    if (kind === 'comments') {
      for (let n = 0; n < size; ++n) parts.push(`; line ${n} of a long commented head, as a file may have it, with some more words`.slice(0, 70) + (n + 1 < size ? end : ''));
    }
    const encoder = new TextEncoder();
    const pieces = parts.map((part) => (Array.isArray(part) ? [encoder.encode(part[0]), part[1]] : [encoder.encode(part), 1]));
    window.bigBytes = new Uint8Array(pieces.reduce((n, [bytes, times]) => n + bytes.length * times, 0));
    let at = 0;
    for (const [bytes, times] of pieces) for (let i = 0; i < times; ++i, at += bytes.length) window.bigBytes.set(bytes, at);
  }, [kind, size, end]);
  const before = await settledBytes(p, cdp);
  const heapBefore = await page.evaluate(() => Core.heapInUse());
  const shown = await page.evaluate(async () => {
    const bytes = window.bigBytes;
    delete window.bigBytes;
    // Each call of the core's walk timed; it says true once the walk is whole.
    const slices = [];
    const settle = Core.editor.settle;
    Core.editor.settle = () => {
      const t = performance.now();
      const whole = settle();
      slices.push({ ms: performance.now() - t, whole });
      return whole;
    };
    const t0 = performance.now();
    Core.load('button', 'big.zy', bytes);
    Page.refresh(true);
    Editor.loaded('big.zy', bytes, null);
    Editor.open();
    // A task posted after every task: the gaps between them are how long the page did not answer.
    // Only a text of more than 20,000 lines waits for its walk.
    const walk = new Promise((resolve) => {
      if (Core.editor.lineCount() <= 20000) return resolve({ count: 0 });
      const probe = new MessageChannel();
      let last = performance.now(), stall = 0, coloured = null;
      probe.port1.onmessage = () => {
        const now = performance.now();
        stall = Math.max(stall, now - last);
        last = now;
        if (coloured === null && slices.length) coloured = now - t0;
        if (slices.some((c) => c.whole === true) || now - t0 > 20000) {
          probe.port1.close();
          resolve({ coloured, whole: now - t0, stall, count: slices.length,
            longest: Math.max(0, ...slices.map((c) => c.ms)) });
          return;
        }
        probe.port2.postMessage(0);
      };
      probe.port2.postMessage(0);
    });
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    const ms = performance.now() - t0;
    const walked = await walk;
    Core.editor.settle = settle;
    return { ms, bytes: bytes.length, lines: Core.editor.lineCount(), walked };
  });
  const after = await settledBytes(p, cdp);
  const grown = after.now - before.now, settledGrown = after.settled - before.settled;
  const heapGrown = (await page.evaluate(() => Core.heapInUse())) - heapBefore;
  const typed = await page.evaluate(async (count) => {
    // The boxes of loading are closed first, as a user does.
    for (let box; (box = document.querySelector('dialog.box[open]'));) box.querySelector('button').click();
    const area = document.querySelector('#window-editor .ed-text');
    Editor.goToLine(Math.floor(Core.editor.lineCount() / 2));
    area.focus();
    const end = area.value.indexOf('\n', area.selectionStart);
    const at = end < 0 ? area.value.length : end;
    area.setSelectionRange(at, at);
    const times = [];
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    for (let i = 0; i < count; ++i) {
      for (const edit of [() => document.execCommand('insertText', false, 'x'), () => document.execCommand('delete')]) {
        const t0 = performance.now();
        if (!edit()) throw new Error('the keystroke changed nothing');
        Editor.update();
        void document.querySelector('#window-editor').offsetHeight;
        times.push(performance.now() - t0);
        await frame();
      }
    }
    times.sort((a, b) => a - b);
    return { p50: times[Math.floor(times.length / 2)], p90: times[Math.floor(times.length * 0.9)], max: times.at(-1) };
  }, 50);
  console.log(`${name} (${shown.lines} lines): shown ${shown.ms.toFixed(0)} ms after the load; keystroke median ` +
    `${typed.p50.toFixed(2)} ms, 90th percentile ${typed.p90.toFixed(2)} ms, max ${typed.max.toFixed(2)} ms; ` +
    `the page's renderer grew by ${(grown / 2 ** 20).toFixed(1)} MB, ${(grown / shown.bytes).toFixed(1)} times the file, ` +
    `and ${(settledGrown / shown.bytes).toFixed(1)} times ${SETTLING_MS / 1000} s later ` +
    `(the core holds ${(heapGrown / 2 ** 20).toFixed(1)} MB of it)`);
  const w = shown.walked;
  if (w.count) {
    console.log(`  its walk: the lines in sight coloured ${w.coloured.toFixed(0)} ms after the load, the walk whole after ` +
      `${w.whole.toFixed(0)} ms, in ${w.count} slices; the longest slice ${w.longest.toFixed(1)} ms, ` +
      `the longest the page did not answer meanwhile ${w.stall.toFixed(1)} ms`);
  }
}

// Ten units' programs, each command with a comment under it, under a long
// commented head: 10,000 lines.
function longFile() {
  const lines = [];
  for (let u = 0; u < 10; ++u) {
    lines.push(`>P${u}`);
    for (let i = 0; i < 240; ++i) lines.push(i % 2 ? 'M+' : '1', `; step ${i} of unit ${u}`, '');
  }
  while (lines.length < 10000) lines.unshift(`; note ${lines.length}`);
  return lines.join('\r\n');
}

// Just under the page's limits of a text the field holds whole.
function widestHeldFile() {
  const lines = ['>P0', '1', 'M+'];
  while (lines.length < 3000) lines.push(`; note ${lines.length}`.padEnd(64, '.'));
  return lines.join('\r\n');
}

// Types at the end of the given line (from 1) and takes it back, count times each.
async function keystrokes(page, line, count) {
  return page.evaluate(async ([line, count]) => {
    const area = document.querySelector('#window-editor .ed-text');
    const times = [], own = [];
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    Editor.goToLine(line - 1);
    const end = area.value.indexOf('\n', area.selectionStart);
    const at = end < 0 ? area.value.length : end;
    area.focus();
    area.setSelectionRange(at, at);
    for (let i = 0; i < count; ++i) {
      for (const edit of [() => document.execCommand('insertText', false, 'x'), () => document.execCommand('delete')]) {
        const t0 = performance.now();
        edit();
        const t1 = performance.now();
        Editor.update();
        void document.querySelector('#window-editor').offsetHeight;
        const t2 = performance.now();
        times.push(t2 - t0);
        own.push(t2 - t1);
        await frame();
      }
    }
    const p90 = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length * 0.9)];
    return { p90: p90(times), median: times[Math.floor(times.length / 2)], max: times.at(-1), own: p90(own) };
  }, [line, count]);
}

async function typedIn(what, file, commentLine, commandLine) {
  const p = await openPage({ init: () => { delete window.showOpenFilePicker; } });
  try {
    const { page } = p;
    const bytes = [...new TextEncoder().encode(file)];
    const opened = await page.evaluate((bytes) => {
      const t0 = performance.now();
      // As a file of these bytes loads from outside the editor: the editor follows it.
      Core.load('button', 'long.zy', new Uint8Array(bytes));
      Page.refresh(true);
      Editor.loaded('long.zy', new Uint8Array(bytes), null);
      Editor.open();
      return { ms: performance.now() - t0, lines: Core.editor.lineCount() };
    }, bytes);
    const held = await page.evaluate(() => document.querySelector('#window-editor .ed-text').value.split('\n').length);
    console.log(`a ${opened.lines}-line file loaded and opened in the editor in ${opened.ms.toFixed(0)} ms, ` +
      `${held} lines of it in the field`);
    const show = (where, t) => console.log(`keystroke in ${what}, ${where}: 90th percentile ${t.p90.toFixed(2)} ms ` +
      `(the editor's own part ${t.own.toFixed(2)} ms, the rest the textarea's own edit), median ${t.median.toFixed(2)} ms, max ${t.max.toFixed(2)} ms`);
    // A comment, and a command that the "x" makes bad and taking it back makes good.
    show('in a comment', await keystrokes(page, commentLine, 100));
    show('in a command', await keystrokes(page, commandLine, 100));
    if (p.errors.length) console.log(p.errors);
  } finally {
    await p.close();
  }
}

// node editor-bench.mjs [words]: only the cases whose names hold the words.
const only = process.argv[2] ?? '';
if ('a 10,000-line file'.includes(only)) await typedIn('a 10,000-line file', longFile(), 5001, 5000);
if ('3,000 lines of 64 characters'.includes(only)) await typedIn('3,000 lines of 64 characters', widestHeldFile(), 1500, 2);

for (const big of BIG.filter(([name]) => name.includes(only))) {
  const q = await openPage({ init: () => { delete window.showOpenFilePicker; } });
  try {
    await bigFile(q, big);
    if (q.errors.length) console.log(q.errors);
  } finally {
    await q.close();
  }
}
