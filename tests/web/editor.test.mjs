// The program editor on the page: what it shows of a file is what loading
// makes of it, its text loads and saves as a file of the same bytes would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  openPage, button, closeBoxes, example, loadThroughPicker, programFile, shownState, desktopState,
  chooseSpeed, waitForEnd, root,
} from './page.mjs';

// Without the browser's pickers saving is a download, which the tests read.
const NO_PICKERS = () => { delete window.showOpenFilePicker; delete window.showSaveFilePicker; };

const cp1251 = (text) => Buffer.from([...text].map((ch) => {
  const code = ch.codePointAt(0);
  if (code < 0x80) return code;
  if (code >= 0x410 && code <= 0x44F) return code - 0x410 + 0xC0;
  throw new Error(`no byte for ${ch}`);
}));

// Every kind of line: a comment, input, two ranges, a bad command, an invalid
// header, an ignored ">" line and the text behind byte 26.
const MIXED = cp1251([
  '; Проверка редактора', '>D', '7', '>P0', 'R', 'X', 'W', '>P19', '1', 'M+', '>PX', '2', '>Q', 'W\x1A', 'тут конец',
].join('\r\n') + '\r\n');

// A file's text as an editor shows it.
const decoded = (bytes) => new TextDecoder('windows-1251').decode(bytes).replace(/\r/g, '');

async function openEditor(page) {
  await page.keyboard.press('Control+e');
  await page.waitForSelector('#window-editor:not([hidden])');
  return page.locator('#window-editor');
}

// Line n (from 1) as the editor shows it: its kind and problem, and its margin.
async function shownLine(page, n) {
  return page.evaluate((n) => {
    const margins = [...document.querySelectorAll('#window-editor .ed-margin')];
    const margin = margins.find((m) => m.querySelector('.ed-number').textContent === String(n));
    // A row stands at its line's place in the whole text, 18 pixels a line.
    const row = [...document.querySelectorAll('#window-editor .ed-row')].find((r) => parseFloat(r.style.top) === (n - 1) * 18);
    return { classes: row.className.replace('ed-row ', ''), place: margin.querySelector('.ed-place').textContent };
  }, n);
}

const entries = (page) => page.evaluate(() => [...document.querySelectorAll('#window-editor .ed-entry')]
  .map((b) => ({ text: b.textContent, message: b.title })));

// The editor's text, changed as typing would change it, seen once the frame is drawn.
async function typeAt(page, line, text) {
  await page.evaluate(([line, text]) => {
    const area = document.querySelector('#window-editor .ed-text');
    const at = area.value.split('\n').slice(0, line - 1).reduce((n, l) => n + l.length + 1, 0);
    area.focus();
    area.setSelectionRange(at, at);
    document.execCommand('insertText', false, text);
  }, [line, text]);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

async function saveBytes(page, key = 'Control+s') {
  const download = page.waitForEvent('download');
  await page.locator('#window-editor .ed-text').press(key);
  const d = await download;
  return { name: d.suggestedFilename(), bytes: fs.readFileSync(await d.path()) };
}

test('the editor shows a loaded file by the loader\'s rules, and its problems are the boxes of loading', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    const file = programFile('mixed.zy', MIXED);
    const chooser = page.waitForEvent('filechooser');
    await button(page, 'Загрузить').click();
    await (await chooser).setFiles(file);
    const boxes = await closeBoxes(page, 2);
    const editor = await openEditor(page);
    assert.equal(await editor.locator('.ed-text').inputValue(), decoded(MIXED));
    const expected = [
      [1, 'k-comment', ''], [2, 'k-inputDirective', ''], [3, 'k-inputData', 'ввод'], [4, 'k-header', ''],
      [5, 'k-command', 'ПУ0 · 0'], [6, 'k-command p-error', 'ПУ0 · 1'], [9, 'k-command', 'ПУ1–ПУ9 · 0'],
      [10, 'k-command', 'ПУ1–ПУ9 · 1'], [11, 'k-badHeader p-warning', ''], [12, 'k-command', 'ПУ0 · 2'],
      [13, 'k-ignored', ''], [14, 'k-command', 'ПУ0 · 3'], [15, 'k-afterEnd', ''],
    ];
    for (const [n, classes, place] of expected) assert.deepEqual(await shownLine(page, n), { classes, place }, `line ${n}`);
    // The loaded table holds each command where the margin says; after the
    // invalid header ПУ0 goes on at the row the range before it reached.
    const cell = (c, r) => page.locator(`[data-name=prog] [role=gridcell][data-c="${c}"][data-r="${r}"]`).textContent();
    for (const [c, r, text] of [[1, 2, 'X'], [1, 3, '2'], [1, 4, 'W'], [2, 2, 'M+'], [10, 1, '1']]) {
      assert.equal(await cell(c, r), text, `ПУ${c - 1} · ${r - 1}`);
    }
    // Every box of loading is the message of an entry of the list, and the list says no more errors.
    const listed = await entries(page);
    assert.deepEqual(boxes.map((b) => b.text).sort(),
      listed.filter((e) => /^(Ошибка|Предупреждение)\. /.test(e.text)).map((e) => e.message).sort());
    // A click on an entry goes to its line.
    await editor.locator('.ed-entry', { hasText: 'Строка файла 6,' }).first().click();
    assert.match(await editor.locator('.ed-line').textContent(), /^Строка файла 6: ПУ0, адрес 1\. /);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('the margin shows exactly the text\'s lines when another file or an edit makes it shorter', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    // The margin as it is drawn: each line's number and place.
    const margin = () => page.evaluate(() => [...document.querySelectorAll('#window-editor .ed-margin')]
      .filter((m) => m.checkVisibility()).map((m) => m.innerText.replace(/\s+/g, ' ').trim()));
    const numbers = (n) => Array.from({ length: n }, (_, i) => String(i + 1));
    const frameDrawn = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await openEditor(page);
    assert.deepEqual((await margin()).map((m) => m.split(' ')[0]), numbers(30));
    await page.getByRole('button', { name: 'sum_of_inputs.zy' }).click();
    await frameDrawn();
    assert.deepEqual((await margin()).map((m) => m.split(' ')[0]), numbers(11));
    const area = page.locator('#window-editor .ed-text');
    await area.press('Control+a');
    await area.press('Backspace');
    await frameDrawn();
    assert.deepEqual(await margin(), ['1']);
    await area.pressSequentially('R\nW');
    await frameDrawn();
    assert.deepEqual(await margin(), ['1 ПУ0 · 0', '2 ПУ0 · 1']);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('a bad command typed is underlined with the message that "Загрузить в машину" then shows', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'sum_of_inputs.zy' }).click();
    const editor = await openEditor(page);
    assert.deepEqual(await entries(page), []);
    await typeAt(page, 6, 'Z9\n');
    assert.deepEqual(await shownLine(page, 6), { classes: 'k-command p-error', place: 'ПУ0 · 1' });
    const box = await editor.locator('.ed-text').boundingBox();
    await page.mouse.move(box.x + 20, box.y + 2 + 5 * 18 + 9);
    const tip = await editor.locator('.ed-text').getAttribute('title');
    assert.match(tip, /Z9/);
    assert.match(await editor.locator('.caption').textContent(), /sum_of_inputs\.zy\*$/);
    await editor.locator('.ed-text').press('Control+Enter');
    const [loaded] = await closeBoxes(page, 1);
    assert.deepEqual(loaded, { title: 'Ошибка', text: tip });
    // Undone, the line is clean again.
    await editor.locator('.ed-text').press('Control+z');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.deepEqual(await shownLine(page, 6), { classes: 'k-command', place: 'ПУ0 · 1' });
    assert.deepEqual(await entries(page), []);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('a Cyrillic letter where a Latin one looks alike is noted beside loading\'s own error', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'sum_of_inputs.zy' }).click();
    const editor = await openEditor(page);
    await typeAt(page, 11, 'О1\n>Р12\n1');  // a Cyrillic О and Р
    const listed = await entries(page);
    assert.deepEqual(listed.map((e) => e.text), [
      'Ошибка. Строка файла 11, ПУ0, адрес 6: неопознана команда',
      'Замечание. Строка файла 11: похоже на команду O1, но «О» — русская буква: напишите латинскую O',
      'Замечание. Строка файла 12: похоже на заголовок >P12, но «Р» — русская буква: напишите латинскую P',
    ]);
    assert.deepEqual(await shownLine(page, 12), { classes: 'k-ignored p-note', place: '' });
    assert.deepEqual(await shownLine(page, 13), { classes: 'k-command', place: 'ПУ0 · 7' });
    // Loading shows its own box alone, the entry's message.
    await editor.locator('.ed-text').press('Control+Enter');
    const boxes = await closeBoxes(page, 1);
    assert.deepEqual(boxes.map((b) => b.text), [listed[0].message]);
    assert.equal(await page.locator('dialog.box[open]').count(), 0);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('a file in UTF-8 is offered to be read as meant, and is then saved in Windows-1251', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    const bar = page.getByRole('region', { name: 'Кодировка файла' });
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await openEditor(page);
    assert.equal(await bar.count(), 0);
    const utf8 = Buffer.from('\uFEFF; Программа\r\n>P0\r\nR\r\nW\r\n', 'utf8');
    await loadThroughPicker(page, programFile('utf8.zy', utf8));
    const text = () => page.locator('#window-editor .ed-text').inputValue();
    assert.match(await text(), /^п»ї; РџСЂ/);
    // The mark makes the comment a command, which ">P0" writes over.
    assert.match((await entries(page))[0].text, /^Замечание\. Строка файла 1, ПУ0, адрес 0: не выполнится/);
    assert.match(await bar.textContent(), /^Похоже, файл записан в кодировке UTF-8/);
    await bar.getByRole('button', { name: 'Перекодировать из UTF-8' }).click();
    assert.equal(await text(), '; Программа\n>P0\nR\nW\n');
    assert.equal(await bar.count(), 0);
    assert.deepEqual(await entries(page), []);
    assert.match(await page.locator('#window-editor .caption').textContent(), /utf8\.zy\*$/);
    assert.equal(await page.locator('#window-editor .ed-status').textContent(),
      'Текст перекодирован из UTF-8; при сохранении файл будет записан в Windows-1251.');
    const saved = await saveBytes(page);
    assert.deepEqual(saved.bytes, cp1251('; Программа\r\n>P0\r\nR\r\nW\r\n'));
    // The text field's undo gives the file's text back.
    await page.locator('#window-editor .ed-text').press('Control+z');
    assert.match(await text(), /^п»ї; РџСЂ/);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('the caret\'s line is said in a live region as the file\'s line and the address', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'worked_example.zy' }).click();
    await openEditor(page);
    const said = page.locator('#window-editor .ed-line');
    assert.equal(await said.getAttribute('aria-live'), 'polite');
    assert.equal(await page.locator('#window-editor .ed-text').getAttribute('aria-describedby'), await said.getAttribute('id'));
    await typeAt(page, 12, '');
    for (const words of ['Строка файла 13', 'Строка файла 14: ПУ1–ПУ2, адрес 0', 'Строка файла 15: ПУ1–ПУ2, адрес 1',
      'Строка файла 16: ПУ1–ПУ2, адрес 2', 'Строка файла 17']) {
      await page.locator('#window-editor .ed-text').press('ArrowDown');
      assert.equal(await said.textContent(), words);
    }
    // A selection dragged from the third line and let go below the window.
    const box = await page.locator('#window-editor .ed-text').boundingBox();
    const frameBox = await page.locator('#window-editor').boundingBox();
    await page.mouse.move(box.x + 12, box.y + 2 + 2 * 18 + 9);
    await page.mouse.down();
    await page.mouse.move(box.x + 12, frameBox.y + frameBox.height + 20, { steps: 4 });
    await page.mouse.up();
    assert.match(await said.textContent(), /^Строка файла 3\b/);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

// A line of 200,000 characters: the text field lays out only a window of its
// columns, which follows the view and the caret; edits in it and saving keep
// the rest of the line.
test('a very long line is held by the text field a window of columns at a time, and edits keep the whole line', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    const digits = '0123456789'.repeat(20000);
    const long = `;${digits.slice(0, 150000)}MARK${digits.slice(150000)}`;
    await loadThroughPicker(page, programFile('long.zy', Buffer.from(`>P0\r\n${long}\r\n1\r\n`)));
    await openEditor(page);
    const widestHeld = () => page.locator('#window-editor .ed-text').evaluate((a) => Math.max(...a.value.split('\n').map((l) => l.length)));
    const frame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    assert.ok(await widestHeld() <= 1000, `${await widestHeld()} characters of a line in the text field`);
    // End and Home reach the whole line's ends, past the columns held.
    await page.locator('#window-editor .ed-text').focus();
    await page.keyboard.press('Control+Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('End');
    await page.keyboard.type('E');
    await page.keyboard.press('Home');
    await page.keyboard.type('H');
    // Scrolled to the line's end, the view shows it, and the field still holds a window of it.
    await page.locator('#window-editor .ed-scroll').evaluate((box) => { box.scrollLeft = box.scrollWidth; });
    await frame();
    const rowEnd = await page.evaluate(() => document.querySelector('#window-editor .ed-row[style*="top: 18px"]').textContent.slice(-10));
    assert.equal(rowEnd, '123456789E');
    assert.ok(await widestHeld() <= 1000);
    // Found far along the line, the match is typed over, and Enter splits the line there.
    await page.locator('#window-editor .ed-text').press('Control+f');
    await page.keyboard.type('MARK');
    await page.keyboard.press('Enter');
    await page.locator('#window-editor .ed-text').focus();
    await page.keyboard.type('X');
    await page.keyboard.press('Enter');
    await frame();
    assert.ok(await widestHeld() <= 1000);
    const saved = (await saveBytes(page)).bytes.toString('latin1');
    const wanted = `>P0\r\nH;${digits.slice(0, 150000)}X\r\n${digits.slice(150000)}E\r\n1\r\n`;
    // Told by where they part, not by 200,000 characters of each.
    const apart = [...wanted].findIndex((c, i) => saved[i] !== c);
    assert.deepEqual([apart, saved.length], [-1, wanted.length], saved.slice(apart - 20, apart + 20));
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('a big file is walked a slice at a time from when it shows, and a key in the middle starts the walk again', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await openEditor(page);
    // Each slice's answer, and a key typed in a task of its own after the third.
    await page.evaluate(() => {
      window.slices = [];
      const settle = Core.editor.settle;
      Core.editor.settle = () => {
        const whole = settle();
        window.slices.push(whole);
        if (window.slices.length === 3) {
          setTimeout(() => {
            window.typedAfter = window.slices.length;
            const area = document.querySelector('#window-editor .ed-text');
            const at = area.value.indexOf('\n', area.value.indexOf('\n') + 1) + 1;
            area.focus();
            area.setSelectionRange(at, at);
            document.execCommand('insertText', false, 'X\n');
          });
        }
        return whole;
      };
    });
    // A file that loads without a box, which would take the keys.
    const bytes = `>P1\r\n1\r\n${';\r\n'.repeat(1_000_000)}M+\r\n`;
    await loadThroughPicker(page, programFile('big.zy', Buffer.from(bytes)));
    await page.waitForFunction(() => [...document.querySelectorAll('#window-editor .ed-entry')]
      .some((b) => b.textContent.includes('Строка файла 3,')), null, { timeout: 30000 });
    const { slices, typedAfter } = await page.evaluate(() => ({ slices: window.slices, typedAfter: window.typedAfter }));
    assert.ok(typedAfter >= 3 && !slices.slice(0, typedAfter).includes(true), `the key came after slice ${typedAfter} of ${slices.length}`);
    // A walk of a million lines is more than a few dozen slices.
    assert.ok(slices.length > 40, `${slices.length} slices`);
    const found = (await entries(page)).map((e) => e.text.replace(/:.*/, ''));
    assert.deepEqual(found, ['Ошибка. Строка файла 3, ПУ1, адрес 1']);
    assert.deepEqual(await shownLine(page, 4), { classes: 'k-comment', place: '' });
    assert.equal((await shownLine(page, 3)).place, 'ПУ1 · 1');
    assert.equal(await page.evaluate(() => Core.editor.lineCount()), 1_000_005);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('"Загрузить в машину" gives the machine of the saved file, and waits while a run goes on', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'fan_out.zy' }).click();
    await openEditor(page);
    await typeAt(page, 3, '4');  // the input line "10" becomes "410"
    const saved = await saveBytes(page);
    assert.equal(saved.name, 'fan_out.zy');
    await page.locator('#window-editor .ed-text').press('Control+Enter');
    await chooseSpeed(page, 'очень быстро');
    await button(page, 'Пуск').click();
    await waitForEnd(page);
    assert.deepEqual(await shownState(page), desktopState(programFile('fan_out.zy', saved.bytes)));
    // While a run goes on the text waits.
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await chooseSpeed(page, 'медленно');
    await button(page, 'Пуск').click();
    await typeAt(page, 1, 'X\n');
    await page.locator('#window-editor .ed-text').press('Control+Enter');
    assert.equal(await page.locator('#window-editor .ed-status').textContent(),
      'Идёт выполнение программы: загрузить можно после «Стоп».');
    assert.equal(await page.locator('[data-name=prog] [data-c="1"][data-r="1"]').textContent(), 'R');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('saving gives back the bytes of the file, in its encoding and line ends', async () => {
  const cases = [
    ['crlf.zy', MIXED],
    ['lf.zy', cp1251('; Сумма\n>P0\nR\nW\n')],
    ['open-end.zy', cp1251('>P0\r\nR\r\nW')],
    ['empty.zy', Buffer.from('')],
  ];
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    for (const [name, bytes] of cases) {
      await loadThroughPicker(page, programFile(name, bytes));
      await closeBoxes(page, (await page.locator('dialog.box[open]').count()) ? 2 : 0);
      await openEditor(page);
      const saved = await saveBytes(page);
      assert.equal(saved.name, name);
      assert.deepEqual(saved.bytes, bytes, name);
    }
    // A character Windows-1251 cannot hold is marked and stops saving; the text stays.
    await typeAt(page, 1, '✓');
    assert.equal(await page.locator('#window-editor mark.ed-unencodable').textContent(), '✓');
    await page.locator('#window-editor .ed-text').press('Control+Shift+s');
    const [refused] = await closeBoxes(page, 1);
    assert.equal(refused.title, 'Предупреждение');
    assert.match(refused.text, /^Файл не сохранён: знак «✓» нельзя записать в кодировке Windows-1251\./);
    assert.equal(await page.locator('#window-editor .ed-text').inputValue(), '✓');
    // Refused for loading, in words for loading.
    await page.locator('#window-editor .ed-text').press('Control+Enter');
    const [notLoaded] = await closeBoxes(page, 1);
    assert.equal(notLoaded.text, 'Текст не загружен: в нём есть знаки, которых нет в кодировке Windows-1251 ' +
      '(отмечены красным, всего 1, первый — «✓»). Замените их и загрузите снова.');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

// Chromium's handles: the file is written where it was read from.
const HANDLES = () => {
  window.written = [];
  const handle = {
    kind: 'file', name: 'disk.zy',
    getFile: async () => new File([new Uint8Array([0x3E, 0x50, 0x30, 0x0D, 0x0A, 0x52, 0x0D, 0x0A])], 'disk.zy'),
    createWritable: async () => ({ write: async (b) => window.written.push([...b]), close: async () => {} }),
  };
  window.showOpenFilePicker = async () => [handle];
  window.showSaveFilePicker = async () => { throw new DOMException('not here', 'AbortError'); };
};

test('with the browser\'s file handle, Ctrl+S writes the file itself', async () => {
  const p = await openPage({ init: HANDLES });
  try {
    const { page } = p;
    await button(page, 'Загрузить').click();
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'disk.zy');
    await openEditor(page);
    await typeAt(page, 3, 'W');
    await page.locator('#window-editor .ed-text').press('Control+s');
    await page.waitForFunction(() => window.written.length === 1);
    assert.deepEqual(Buffer.from((await page.evaluate(() => window.written))[0]), Buffer.from('>P0\r\nR\r\nW'));
    assert.equal(await page.locator('#window-editor .caption').textContent(), 'Редактор программы — disk.zy');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

// A save dialog that gives x1.zy, which reads back what was written last.
const SAVE_PICKER = () => {
  window.written = [];
  window.showSaveFilePicker = async () => ({
    kind: 'file', name: 'x1.zy',
    getFile: async () => new File([new Uint8Array(window.written.at(-1))], 'x1.zy'),
    createWritable: async () => ({ write: async (b) => window.written.push([...b]), close: async () => {} }),
  });
};

test('the machine\'s text saved as a file makes it the loaded file: its name shows and F5 reads it', async () => {
  const p = await openPage({ init: SAVE_PICKER });
  try {
    const { page } = p;
    const fileName = () => page.locator('[data-name=FN1]').textContent();
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await openEditor(page);
    const area = page.locator('#window-editor .ed-text');
    await area.press('Alt+Shift+N');
    await area.press('Control+Enter');
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'новая программа.zy');
    await area.press('Control+s');
    await page.waitForFunction(() => window.written.length === 1);
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'x1.zy');
    // Changed elsewhere, the file F5 reads is x1.zy, not relay.zy.
    await page.evaluate(() => window.written.push([...'>P0\r\nW\r\n'].map((c) => c.charCodeAt(0))));
    await page.keyboard.press('F5');
    await page.waitForFunction(() => document.querySelector('#window-editor .ed-text').value === '>P0\nW\n');
    assert.equal(await fileName(), 'x1.zy');
    assert.equal(await page.locator('[data-name=prog] [data-c="1"][data-r="1"]').textContent(), 'W');
    assert.equal(await page.locator('#window-editor .caption').textContent(), 'Редактор программы — x1.zy');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('unsaved changes are asked about before another file loads and when the page closes', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    const fileName = () => page.locator('[data-name=FN1]').textContent();
    const text = () => page.locator('#window-editor .ed-text').inputValue();
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await openEditor(page);
    const unload = () => page.evaluate(() => {
      const e = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(await unload(), false);
    await typeAt(page, 1, '; мой текст\n');
    assert.equal(await unload(), true);
    const ask = async (edited = 'relay.zy') => {
      await page.getByRole('button', { name: 'fan_out.zy' }).click();
      const box = page.getByRole('dialog', { name: 'Редактор программы' });
      assert.equal(await box.locator('p').textContent(), `В файле «${edited}» есть несохранённые изменения. Сохранить их?`);
      return box;
    };
    await (await ask()).getByRole('button', { name: 'Отмена' }).click();
    assert.equal(await fileName(), 'relay.zy');
    assert.match(await text(), /^; мой текст\n/);
    // F5 still reads the file the cancelled load would have replaced.
    await page.keyboard.press('F5');
    await page.getByRole('dialog', { name: 'Редактор программы' }).getByRole('button', { name: 'Не сохранять' }).click();
    await page.waitForFunction(() => !document.querySelector('#window-editor .ed-text').value.startsWith('; мой текст'));
    assert.equal(await fileName(), 'relay.zy');
    await typeAt(page, 1, '; мой текст\n');
    // "Сохранить" saves first, then loads.
    const download = page.waitForEvent('download');
    await (await ask()).getByRole('button', { name: 'Сохранить' }).click();
    assert.match((await fs.promises.readFile(await (await download).path())).toString('latin1'), /^; \xEC\xEE\xE9 \xF2\xE5\xEA\xF1\xF2\r\n/);
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'fan_out.zy');
    assert.equal(await text(), decoded(fs.readFileSync(example('fan_out.zy'))));
    await typeAt(page, 1, 'x');
    await (await ask('fan_out.zy')).getByRole('button', { name: 'Не сохранять' }).click();
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'fan_out.zy');
    assert.doesNotMatch(await text(), /^x/);
    assert.equal(await unload(), false);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('the editor and the program table follow each other; Alt+Shift+N starts the template', async () => {
  const p = await openPage({ init: NO_PICKERS });
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'worked_example.zy' }).click();
    // A double click on ПУ2's "o" at address 2 opens the editor on line 16.
    await page.locator('[data-name=prog] [role=gridcell][data-c="3"][data-r="3"]').dblclick();
    await page.waitForSelector('#window-editor:not([hidden])');
    assert.match(await page.locator('#window-editor .ed-line').textContent(), /^Строка файла 16: ПУ1–ПУ2, адрес 2/);
    // The caret on line 7 marks ПУ0's cell at address 1.
    await typeAt(page, 7, '');
    await page.locator('#window-editor .ed-text').press('ArrowRight');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('[data-name=prog] .marked')]
      .map((c) => [Number(c.dataset.c), Number(c.dataset.r)])), [[1, 2]]);
    // Line 14 marks both units' cells.
    await typeAt(page, 14, '');
    await page.locator('#window-editor .ed-text').press('ArrowRight');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('[data-name=prog] .marked')]
      .map((c) => [Number(c.dataset.c), Number(c.dataset.r)])), [[2, 1], [3, 1]]);
    // "Редактор" beside "Закрыть" is named for assistive technology.
    assert.equal(await page.getByRole('button', { name: 'Показать в редакторе программы' }).count(), 1);
    // Every control of the editor has a name, the find bar's too.
    await page.locator('#window-editor .ed-text').press('Control+f');
    const tree = await page.locator('#window-editor').ariaSnapshot();
    assert.match(tree, /searchbox "Найти"/);
    // Find goes to the next match, round the end; what is missing is said.
    await page.keyboard.type('o2');
    await page.keyboard.press('Enter');
    assert.match(await page.locator('#window-editor .ed-line').textContent(), /^Строка файла 9: ПУ0, адрес 3/);
    await page.keyboard.press('Enter');
    assert.match(await page.locator('#window-editor .ed-line').textContent(), /^Строка файла 9: ПУ0, адрес 3/);
    await page.locator('#window-editor .ed-text').press('Control+f');
    await page.keyboard.type('Q7');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#window-editor .ed-status').textContent(), 'Не найдено: «Q7»');
    assert.deepEqual(tree.split('\n').filter((l) => /^\s*- (button|textbox|searchbox|toolbar|list|listitem|region)\b(?! ")/.test(l)), []);
    await page.locator('#window-editor .ed-text').press('Alt+Shift+N');
    assert.match(await page.locator('#window-editor .ed-text').inputValue(), /^; Новая программа для ZYNT\./);
    assert.equal(await page.locator('#window-editor .caption').textContent(), 'Редактор программы — новая программа.zy');
    assert.deepEqual(await entries(page), []);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

// The page's script as it stands, outside a browser: it needs nothing of one.
const TextLines = new Function(`${fs.readFileSync(path.join(root, 'web/page/text_lines.js'), 'utf8')}; return TextLines;`)();

test('what an edit changed is found as the lines it replaced, for any edit', () => {
  let seed = 7;
  const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const pieces = ['', 'a', '\n', 'R\n', '\n\n', '>P0\nM+', 'x\ny\nz'];
  for (let round = 0; round < 300; ++round) {
    let shown = Array.from({ length: random(6) }, () => pieces[random(pieces.length)]).join('');
    const text = new TextLines(shown);
    let lines = shown.split('\n');
    for (let edit = 0; edit < 8; ++edit) {
      // Replace a random stretch by a random piece, the caret after it, as typing, pasting or deleting leaves it.
      const from = random(shown.length + 1), to = from + random(shown.length - from + 1);
      const piece = pieces[random(pieces.length)];
      const now = shown.slice(0, from) + piece + shown.slice(to);
      const change = text.update(now, from + piece.length);
      if (now === shown) { assert.equal(change, null); continue; }
      // How much of its last line the edit's stretch held, for a field that holds part of each line.
      assert.equal(change.lastLength, lines[change.first + change.count - 1].length);
      lines.splice(change.first, change.count, ...change.lines);
      assert.deepEqual(lines, now.split('\n'), JSON.stringify({ shown, now }));
      assert.deepEqual(Array.from({ length: text.count }, (_, n) => text.line(n)), lines);
      for (const at of [0, from, now.length]) assert.equal(text.lineOf(at), now.slice(0, at).split('\n').length - 1);
      shown = now;
    }
  }
});

test('Tab goes round the editor\'s own controls, problems included, and stays in its window', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await openEditor(page);
    await typeAt(page, 1, 'Q\n');
    const walk = [];
    for (let i = 0; i < 9; i++) {
      await page.keyboard.press('Tab');
      walk.push(await page.evaluate(() => {
        const a = document.activeElement;
        return a.closest('#window-editor') ? a.getAttribute('aria-label') ?? a.textContent : `outside: ${a.tagName}`;
      }));
    }
    assert.match(walk[0], /^Замечание\. Строка файла 1, ПУ0, адрес 0: /);
    assert.deepEqual(walk, [walk[0], 'Закрыть окно «Редактор программы»', 'Новый файл', 'Сохранить',
      'Сохранить как…', 'Загрузить в машину', 'Найти…', 'Текст программы', walk[0]]);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});
