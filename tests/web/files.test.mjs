// Files come by a drop, again by F5 where the browser keeps a handle, and
// from the examples in the page; the page works from file:// with no network.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  openPage, button, closeBoxes, example, shownState, desktopState, chooseSpeed, waitForEnd, dropFile, programFile,
} from './page.mjs';

const fileName = (page) => page.locator('#window-panel [data-name=FN1]').textContent();
const firstCell = (page) => page.locator('[data-name=prog] [role=gridcell][data-c="1"][data-r="1"]').textContent();

test('a file dragged onto the page loads as "Загрузить" loads it, and F5 reads it again', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    const file = programFile('dropped.zy', fs.readFileSync(example('sum_of_inputs.zy')));
    await dropFile(p, file, page.locator('#window-units'));
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'dropped.zy');
    assert.equal(await page.locator('[data-name=InputLine]').inputValue(), '1 2 3 4 $A');
    // The drop gave the file's handle too: F5 follows the file on disk.
    fs.writeFileSync(file, '>P0\n2\n');
    await page.keyboard.press('F5');
    await page.waitForFunction(() => document.querySelector('[data-name=prog] [data-c="1"][data-r="1"]').textContent === '2');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('a drop during a run is the page\'s: nothing opens in its place, and the page says why nothing loaded', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    // What became of the drag's events once the page had them.
    await page.evaluate(() => {
      window.dragSeen = [];
      for (const type of ['dragover', 'drop']) {
        window.addEventListener(type, (e) => window.dragSeen.push(`${type}${e.defaultPrevented ? '' : ' left to the browser'}`));
      }
    });
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await chooseSpeed(page, 'очень медленно');
    await button(page, 'Пуск').click();
    await dropFile(p, example('fan_out.zy'), page.locator('#window-units'));
    assert.deepEqual([...new Set(await page.evaluate(() => window.dragSeen))], ['dragover', 'drop']);
    const note = page.getByRole('alert');
    await note.waitFor();
    assert.equal(await note.textContent(),
      'Идёт выполнение программы: файл «fan_out.zy» не загружен. Загрузить его можно после «Стоп».');
    assert.equal(await fileName(page), 'relay.zy');
    assert.equal(await button(page, 'Стоп').isEnabled(), true);
    // After "Стоп" the same drop loads, and the note goes.
    await button(page, 'Стоп').click();
    await dropFile(p, example('fan_out.zy'), page.locator('#window-units'));
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'fan_out.zy');
    assert.equal(await note.count(), 0);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('an example picked during a run is refused as "Загрузить" is, and F5 keeps the file before', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await chooseSpeed(page, 'быстро');
    await button(page, 'Пуск').click();
    await page.getByRole('button', { name: 'fan_out.zy' }).click();
    const note = page.getByRole('alert');
    await note.waitFor();
    assert.equal(await note.textContent(),
      'Идёт выполнение программы: файл «fan_out.zy» не загружен. Загрузить его можно после «Стоп».');
    assert.equal(await fileName(page), 'relay.zy');
    assert.equal(await page.getByRole('textbox', { name: 'Строка ввода' }).inputValue(), '5');
    await button(page, 'Стоп').click();
    await page.keyboard.press('F5');
    assert.equal(await fileName(page), 'relay.zy');
    await page.getByRole('button', { name: 'fan_out.zy' }).click();
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'fan_out.zy');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

// Chromium's file handles, as the page sees them: the file changes on disk
// between two readings, as when the student saves it in an editor.
const FAKE_HANDLES = () => {
  window.fileOnDisk = '>P0\n1\n';
  const handle = { kind: 'file', name: 'edited.zy', getFile: async () => new File([window.fileOnDisk], 'edited.zy') };
  window.showOpenFilePicker = async () => [handle];
};

test('F5 reads the chosen file again where the browser keeps its handle', async () => {
  const p = await openPage({ init: FAKE_HANDLES });
  try {
    const { page } = p;
    await button(page, 'Загрузить').click();
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'edited.zy');
    assert.equal(await firstCell(page), '1');
    await page.evaluate(() => { window.fileOnDisk = '>P0\n2\nM0\n'; });
    await page.keyboard.press('F5');
    await page.waitForFunction(() => document.querySelector('[data-name=prog] [data-c="1"][data-r="1"]').textContent === '2');
    // Ctrl+R too; the page itself is not reloaded.
    await page.evaluate(() => { window.fileOnDisk = '>P0\nX\n'; window.stillHere = true; });
    await page.keyboard.press('Control+r');
    const [box] = await closeBoxes(page, 1);
    assert.equal(box.title, 'Ошибка');
    assert.equal(await page.evaluate(() => window.stillHere), true);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('without handles F5 asks for the file to be chosen again; an unreadable file changes nothing', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'worked_example.zy' }).click();
    await page.evaluate(() => {
      const broken = new File(['x'], 'lost.zy');
      broken.arrayBuffer = () => Promise.reject(new DOMException('gone', 'NotReadableError'));
      const data = new DataTransfer();
      data.items.add(broken);
      Object.defineProperty(data, 'files', { value: [broken] });
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    });
    const [unreadable] = await closeBoxes(page, 1);
    assert.deepEqual(unreadable, { title: 'Ошибка', text: 'Не удаётся прочитать файл "lost.zy".\nФайл не найден.' });
    assert.equal(await fileName(page), 'worked_example.zy');
    // The example is in the page: F5 opens it again.
    await page.keyboard.press('F5');
    assert.equal(await fileName(page), 'worked_example.zy');
    const chooser = page.waitForEvent('filechooser');
    await button(page, 'Загрузить').click();
    await (await chooser).setFiles({ name: 'chosen.zy', mimeType: 'text/plain', buffer: Buffer.from('>P0\n1\n') });
    await page.waitForFunction(() => document.querySelector('[data-name=FN1]').textContent === 'chosen.zy');
    await page.keyboard.press('F5');
    const [again] = await closeBoxes(page, 1);
    assert.equal(again.title, 'Информация');
    assert.match(again.text, /"chosen\.zy"/);
    assert.equal(await fileName(page), 'chosen.zy');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test('a command as long as a whole 200,000-character line shows its head in the table, not all of it', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    await page.evaluate(() => {
      Core.load('button', 'long.zy', new TextEncoder().encode(`>P0\r\n${'1'.repeat(200000)}\r\n`));
      Page.refresh(true);
    });
    assert.equal(await firstCell(page), `${'1'.repeat(256)}…`);
  } finally {
    await p.close();
  }
});

test('opened from file:// with the network off, the page asks for nothing and runs', async () => {
  const requests = [];
  const p = await openPage({ offline: true, onRequest: (url) => requests.push(url) });
  try {
    const { page } = p;
    await page.getByRole('button', { name: 'fan_out.zy' }).click();
    await chooseSpeed(page, 'очень быстро');
    await button(page, 'Пуск').click();
    await waitForEnd(page);
    assert.deepEqual(await shownState(page), desktopState(example('fan_out.zy')));
    assert.deepEqual(requests.filter((url) => !url.startsWith('file:')), []);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});
