// "Поделиться": the loaded program goes into the page's address, and that
// address, opened in a fresh browser with no network, opens the page with
// the same program; a program too long for an address is refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import { openPage, button, closeBoxes, example, programFile, loadThroughPicker, pageFile } from './page.mjs';

const fileName = (page) => page.locator('#window-panel [data-name=FN1]').textContent();
// The program table as the page shows it: every cell of every unit.
const table = (page) => page.evaluate(() => [...document.querySelectorAll('[data-name=prog] [role=gridcell]')]
  .map((c) => `${c.dataset.c},${c.dataset.r}:${c.textContent}`).join('|'));
const inputLine = (page) => page.locator('[data-name=InputLine]').inputValue();

test('the shared address reopens the page with the same program, offline, and F5 loads it again', async () => {
  const first = await openPage();
  let address;
  let shown;
  try {
    const { page } = first;
    // Windows-1251 comments and CR LF line ends travel byte for byte.
    await loadThroughPicker(page, programFile('обмен.zy', fs.readFileSync(example('course/05_exchange/reference.zy'))));
    shown = { table: await table(page), input: await inputLine(page) };
    await button(page, 'Поделиться').click();
    const note = page.getByRole('alert');
    await note.waitFor();
    assert.match(await note.textContent(), /^Ссылка на программу «обмен\.zy»/);
    address = await page.evaluate(() => location.href);
    assert.match(address, /^file:\/\/.*zynt\.html#zy=[A-Za-z0-9_-]+$/);
    assert.ok(address.length < 1000, `${address.length} characters for a small program`);
    // Another program takes the address back to the bare page.
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await page.waitForFunction(() => !location.hash);
    assert.deepEqual(first.errors, []);
  } finally {
    await first.close();
  }

  const requests = [];
  const second = await openPage({ url: address, offline: true, onRequest: (u) => requests.push(u) });
  try {
    const { page } = second;
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await fileName(page), 'ссылка.zy');
    assert.equal(await table(page), shown.table);
    assert.equal(await inputLine(page), shown.input);
    assert.equal(await page.evaluate(() => location.href), address);
    // F5 loads the linked program again, as it does an example.
    await page.locator('[data-name=InputLine]').fill('1 1');
    await page.keyboard.press('F5');
    await page.waitForFunction((want) => document.querySelector('[data-name=InputLine]').value === want, shown.input);
    // The editor holds its text; it has no file, so saving asks where.
    await page.keyboard.press('Control+e');
    await page.waitForFunction(() => document.querySelector('#window-editor textarea')?.value.includes('>P12'));
    assert.deepEqual(requests.filter((u) => !u.startsWith('file:') && !u.startsWith('data:')), []);
    assert.deepEqual(second.errors, []);
  } finally {
    await second.close();
  }
});

test('the key shares too, a broken address says so, and a program too long for an address is refused', async () => {
  const p = await openPage();
  try {
    const { page } = p;
    // Nothing loaded yet: nothing to share.
    await page.keyboard.press('Alt+Shift+L');
    assert.equal((await closeBoxes(page, 1))[0].text, 'Загрузите программу: поделиться пока нечем.');
    // Random comments do not compress: the address would pass 32,000 characters.
    let text = '>P0\r\nR\r\nW\r\n';
    let seed = 1;
    for (let i = 0; i < 2500; ++i) {
      let line = '; ';
      for (let j = 0; j < 20; ++j) {
        seed ^= seed << 13; seed ^= seed >>> 17; seed ^= seed << 5;  // xorshift32
        line += 'abcdefghijklmnopqrstuvwxyz0123456789'[(seed >>> 0) % 36];
      }
      text += line + '\r\n';
    }
    await loadThroughPicker(page, programFile('long.zy', text));
    const before = await page.evaluate(() => location.href);
    await page.keyboard.press('Alt+Shift+L');
    const [refused] = await closeBoxes(page, 1);
    assert.match(refused.text,
      /^Программа слишком длинная для ссылки: длина адреса была бы \d\d\u00A0\d{3}, а ссылка может быть не длиннее 32\u00A0000 знаков\.\s*Передайте файл программы\.$/);
    assert.equal(await page.evaluate(() => location.href), before);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }

  const broken = await openPage({ url: `${pathToFileURL(pageFile).href}#zy=AAAA` });
  try {
    const { page } = broken;
    await page.waitForSelector('body[data-ready=true]');
    const [box] = await closeBoxes(page, 1);
    assert.match(box.text, /^Ссылка на программу повреждена/);
    assert.equal(await fileName(page), 'нет файла');
  } finally {
    await broken.close();
  }
});

test('a link carries the chosen built-in task, and opening it chooses that task again', async () => {
  const first = await openPage();
  let address;
  let title;
  try {
    const { page } = first;
    await page.getByRole('button', { name: 'relay.zy' }).click();
    await page.keyboard.press('F7');
    const tasks = page.locator('#check-tasks');
    await tasks.selectOption({ index: 1 });
    title = await tasks.locator('option:checked').textContent();
    await button(page, 'Поделиться').click();
    await page.waitForFunction(() => location.hash.includes('&task='));
    address = await page.evaluate(() => location.href);
  } finally {
    await first.close();
  }
  const second = await openPage({ url: address, offline: true });
  try {
    const { page } = second;
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.locator('#check-tasks option:checked').textContent(), title);
    assert.deepEqual(second.errors, []);
  } finally {
    await second.close();
  }
});
