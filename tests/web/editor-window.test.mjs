// The program editor on the page with a text its field holds only a window
// of: which texts are windowed, and that undo, redo and a selection reach
// the whole text however far the window has moved.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { openPage, loadThroughPicker, programFile } from './page.mjs';

const NO_PICKERS = () => { delete window.showOpenFilePicker; delete window.showSaveFilePicker; };

// A program under a commented head of count lines in all, Windows-1251 with CR LF.
function fileOf(count, width = 0) {
  const lines = ['>P0', '1', 'M+'];
  for (let n = lines.length; n < count; ++n) lines.push(`; строка ${n + 1}`.padEnd(width, '.'));
  return lines;
}
const bytesOf = (lines) => Buffer.from([...lines.join('\r\n') + '\r\n'].map((ch) => {
  const code = ch.codePointAt(0);
  return code < 0x80 ? code : ch === 'ё' ? 0xB8 : code - 0x410 + 0xC0;
}));

async function openFile(page, name, lines) {
  await loadThroughPicker(page, programFile(name, bytesOf(lines)));
  if (await page.locator('#window-editor').isHidden()) await page.keyboard.press('Control+e');
  await page.waitForSelector('#window-editor:not([hidden])');
}

const area = (page) => page.locator('#window-editor .ed-text');
const heldLines = (page) => area(page).evaluate((a) => a.value.split('\n').length);
const frame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));

// The bytes saving writes.
async function saved(page) {
  const download = page.waitForEvent('download');
  await area(page).press('Control+s');
  return fs.readFileSync(await (await download).path());
}

// A key, or the browser's own undo or redo as its menu gives it.
async function press(page, key) {
  if (key.startsWith('history')) {
    await area(page).evaluate((a, inputType) => a.dispatchEvent(new InputEvent('beforeinput',
      { inputType, bubbles: true, cancelable: true })), key);
  } else {
    await page.keyboard.press(key);
  }
}

async function goTo(page, line) {
  await page.evaluate((n) => Editor.goToLine(n), line);
  await area(page).focus();
  await frame(page);
}

test('a text of many lines or many kilobytes is windowed in the field, an ordinary one is not', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    for (const [name, lines, windowed] of [
      ['small.zy', fileOf(2000), false],
      ['lines.zy', fileOf(10000), true],
      ['wide.zy', fileOf(1500, 200), true],
    ]) {
      await openFile(page, name, lines);
      const held = await heldLines(page);
      assert.equal(windowed ? held < 1000 : held === lines.length + 1, true, `${name}: ${held} lines held`);
    }
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('in a windowed text undo and redo go back and forth however far the window has moved', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    const lines = fileOf(10000);
    await openFile(page, 'long.zy', lines);
    // Five steps: typing along a line, then far down a letter, a line split
    // and a letter on the new line, then a line joined.
    await goTo(page, 1);
    await page.keyboard.press('End');
    await page.keyboard.type('0 ');
    await goTo(page, 9000);
    await page.keyboard.press('End');
    for (const key of ['ё', 'Enter', 'W']) {
      await (key.length === 1 ? page.keyboard.type(key) : page.keyboard.press(key));
      await frame(page);
    }
    await goTo(page, 4000);
    await page.keyboard.press('Backspace');
    await frame(page);
    const edited = lines.slice();
    edited[1] = '10 ';
    edited.splice(9000, 1, `${lines[9000]}ё`, 'W');
    edited.splice(3999, 2, lines[3999] + lines[4000]);
    assert.ok((await saved(page)).equals(bytesOf(edited)));
    // Far from all of them, the keys and the browser's own command (as from
    // the field's menu) take them back.
    await goTo(page, 6000);
    for (const key of ['Control+z', 'Control+z', 'historyUndo', 'Control+z', 'Control+z']) await press(page, key);
    await frame(page);
    assert.ok((await saved(page)).equals(bytesOf(lines)), 'the file\'s own bytes again');
    await goTo(page, 6000);
    for (const key of ['Control+y', 'Control+Shift+z', 'historyRedo', 'Control+y', 'Control+y']) await press(page, key);
    await frame(page);
    assert.ok((await saved(page)).equals(bytesOf(edited)));
    // The caret stands where the step taken back leaves it: at the start of the line joined.
    await goTo(page, 100);
    await page.keyboard.press('Control+z');
    await page.keyboard.type('Q');
    await frame(page);
    const back = edited.slice();
    back.splice(3999, 1, lines[3999], `Q${lines[4000]}`);
    assert.ok((await saved(page)).equals(bytesOf(back)));
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('in a windowed text Ctrl+A takes the whole text, to copy, to type over and to undo at once', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    const lines = fileOf(10000);
    await openFile(page, 'long.zy', lines);
    await page.evaluate(() => document.addEventListener('copy', (e) => { window.copied = e.clipboardData.getData('text/plain'); }));
    const copied = () => page.evaluate(() => window.copied);
    await goTo(page, 5000);
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Control+c');
    assert.equal(await copied(), lines.join('\n') + '\n');
    // A selection Shift and the arrows run past the window's edge keeps its start.
    await goTo(page, 10);
    await page.keyboard.press('Home');
    for (let i = 0; i < 800; ++i) await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Control+c');
    assert.equal(await copied(), lines.slice(10, 810).join('\n') + '\n');
    // Typed over, the whole text goes; one undo brings it back.
    await page.keyboard.press('Control+a');
    await page.keyboard.type('x');
    await frame(page);
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Control+c');
    assert.equal(await copied(), 'x');
    await page.keyboard.press('Control+z');
    await frame(page);
    assert.ok((await saved(page)).equals(bytesOf(lines)));
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

// The field holds some hundreds of lines: the keys that go a page or to the
// text's ends must go by the whole text, not stop at the window's edge.
test('in a windowed text Ctrl+End, Ctrl+Home and PageDown go by the whole text', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await openFile(page, 'pages.zy', fileOf(5000));
    const line = async () => Number((await page.locator('#window-editor .ed-line').textContent()).match(/^Строка файла (\d+)/)[1]);
    const text = (n) => page.evaluate((n) => Core.editor.lines(n, 1)[0].text, n);
    await goTo(page, 0);
    await area(page).press('Control+End');
    await area(page).type('7');
    await frame(page);
    const last = await page.evaluate(() => Core.editor.lineCount() - 1);
    assert.equal(last, 5000);
    assert.equal(await text(last), '7');
    assert.equal(await line(), 5001);
    await area(page).press('Control+Home');
    await area(page).type(';');
    await frame(page);
    assert.equal(await text(0), ';>P0');
    for (let i = 0; i < 40; ++i) await area(page).press('PageDown');
    const paged = await line();
    assert.ok(paged > 700, `40 pages down reach line ${paged}`);
    await area(page).press('Control+Shift+Home');
    const copied = await area(page).evaluate((a) => {
      const data = new DataTransfer();
      a.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true }));
      return data.getData('text/plain');
    });
    assert.equal(copied.split('\n').length, paged);
    assert.ok(copied.startsWith(';>P0\n1\nM+\n'));
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});
