// The program editor's figure (a benchmark, not a test): what one keystroke
// costs in a 10,000-line file, from the textarea's own edit through the
// core's analysis of the changed lines to the view, the margin, the marks and
// the problem list laid out again; the 90th percentile against one frame.
// The editor's own part (from the changed text to the laid-out view) is
// shown apart from the browser's own edit of a textarea that long.
import { openPage } from './page.mjs';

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

// Types at the end of the given line and takes it back, count times each.
async function keystrokes(page, line, count) {
  return page.evaluate(async ([line, count]) => {
    const area = document.querySelector('#window-editor .ed-text');
    const times = [], own = [];
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    const at = area.value.split('\n').slice(0, line).reduce((n, l) => n + l.length + 1, 0) - 1;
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

const p = await openPage({ init: () => { delete window.showOpenFilePicker; } });
try {
  const { page } = p;
  const bytes = [...new TextEncoder().encode(longFile())];
  const opened = await page.evaluate((bytes) => {
    const t0 = performance.now();
    // As a file of these bytes loads from outside the editor: the editor follows it.
    Core.load('button', 'long.zy', new Uint8Array(bytes));
    Page.refresh(true);
    Editor.loaded('long.zy', new Uint8Array(bytes), null);
    Editor.open();
    return { ms: performance.now() - t0, lines: Core.editor.lineCount() };
  }, bytes);
  console.log(`a ${opened.lines}-line file loaded and opened in the editor in ${opened.ms.toFixed(0)} ms`);
  const show = (what, t) => console.log(`keystroke in a 10,000-line file, ${what}: 90th percentile ${t.p90.toFixed(2)} ms ` +
    `(the editor's own part ${t.own.toFixed(2)} ms, the rest the textarea's own edit), median ${t.median.toFixed(2)} ms, max ${t.max.toFixed(2)} ms`);
  // A comment, and a command that the "x" makes bad and taking it back makes good.
  show('in a comment', await keystrokes(page, 5001, 100));
  show('in a command', await keystrokes(page, 5000, 100));
  if (p.errors.length) console.log(p.errors);
} finally {
  await p.close();
}
