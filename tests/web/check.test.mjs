// "Проверка по заданию" in the page: the built-in tasks, a cases file through
// the picker, the rows with the first wrong number marked, a failed case run
// in the windows up to its wrong tick, and the time a check takes.
import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, loadThroughPicker, button, example, programFile } from './page.mjs';

let p;
beforeEach(async () => { p = await openPage(); });
afterEach(async () => { assert.deepEqual(p.errors, []); await p.close(); });

// ПУ0 sends each of two numbers to ПУ1, which adds one and sends it back.
const ADD_ONE = '>P0\nR\nO1\nI1\nW\nR\nO1\nI1\nW\n>P1\nI\n1\nO\nI\n1\nO\n';
const CASES = '# Прибавить единицу к каждому из двух чисел.\nтакты: 100\n' +
  'верно: 3 4 -> 4 5\nневерно: 3 4 -> 9 5\nмало чисел: 3 -> 4 5\n';

const windowOf = (page) => page.locator('#window-check');
const rows = (page) => page.evaluate(() => [...document.querySelectorAll('#window-check tbody tr')]
  .map((tr) => [...tr.cells].map((td) => td.textContent)));
const clock = (page) => page.locator('[data-name=ClockCounter]').textContent();

async function chooseCasesFile(page, file) {
  const chooser = page.waitForEvent('filechooser');
  await button(page, 'Файл случаев…').click();
  await (await chooser).setFiles(file);
  await page.waitForFunction(() => document.querySelector('#check-tasks').value === 'file');
}

test('F7 checks the loaded program on a built-in task; every case of the relay passes with its reference', async () => {
  const { page } = p;
  await loadThroughPicker(page, example('course/01_relay/reference.zy'));
  const opener = button(page, 'Проверка по заданию');
  assert.match(await opener.getAttribute('title'), /\(F7\)$/);
  await opener.click();
  const tasks = page.getByRole('combobox', { name: 'Задание для проверки' });
  assert.equal(await tasks.locator('option').count(), 9);  // none chosen, then the eight tasks
  await tasks.selectOption({ label: 'Эстафета' });
  assert.match(await page.getByRole('textbox', { name: 'Условие задания' }).inputValue(), /^Эстафета\./);
  await page.keyboard.press('F7');
  const shown = await rows(page);
  assert.equal(shown.length, 7);
  assert.deepEqual(shown.map((r) => r[4]), Array(7).fill('✓'));
  assert.equal(await page.locator('#window-check .ck-summary').textContent(), 'Пройдено случаев: 7 из 7.');
  assert.equal(await page.locator('#window-check th').nth(5).textContent(), 'Тактов (цель 67)');
  assert.equal(await clock(page), '0');  // the windows' machine did not run
});

test('A cases file\'s failed case is marked; Enter runs it in the windows and pauses at its wrong tick', async () => {
  const { page } = p;
  await loadThroughPicker(page, programFile('add_one.zy', ADD_ONE));
  await page.keyboard.press('F7');
  assert.equal(await windowOf(page).isVisible(), true);
  await chooseCasesFile(page, programFile('cases.txt', CASES));
  assert.equal(await page.locator('#check-tasks option:checked').textContent(), 'файл cases.txt');
  await button(page, 'Проверить').click();
  const shown = await rows(page);
  assert.deepEqual(shown.map((r) => r.slice(0, 5)), [
    ['верно', '3 4', '4 5', '4 5', '✓'],
    ['неверно', '3 4', '9 5', '4 5', '✗'],
    ['мало чисел', '3', '4 5', '4 ошибка', '✗'],
  ]);
  assert.match(shown[2][6], /^ошибка при выполнении: Нет данных в строке ввода!!!/);
  assert.equal(await page.locator('#window-check tr[data-row="1"] mark').textContent(), '4');
  assert.equal(await page.locator('#window-check mark').count(), 1);
  assert.match(await page.locator('#window-check tr[data-row="1"]').getAttribute('aria-label'),
    /^неверно: не пройден; .*первое неверное число №1, 4/);
  // The first failed case is chosen, its reason in full below.
  assert.match(await page.getByRole('textbox', { name: 'Почему случай не пройден' }).inputValue(),
    /первое неверное число — №1: 4 вместо 9, выведено на такте (\d+)/);
  const wrongTick = (await page.getByRole('textbox', { name: 'Почему случай не пройден' }).inputValue())
    .match(/на такте (\d+)/)[1];
  assert.equal(await clock(page), '0');

  await page.getByRole('grid', { name: 'Случаи проверки' }).focus();
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('[data-name=InputLine]').inputValue(), '3 4');
  assert.equal(await clock(page), wrongTick);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('[data-name=MyScreen] > div')]
    .map((d) => d.textContent)), ['4']);
  assert.equal(await button(page, 'Дальше').isEnabled(), true);
  assert.equal(await page.locator('#window-timeline').isVisible(), true);
  assert.equal(await page.locator('#window-check .ck-note').textContent(),
    `Случай «неверно» запущен и остановлен на такте ${wrongTick}.`);
  // A passed case has nothing to look into.
  await page.locator('#window-check tr[data-row="0"]').dblclick();
  assert.equal(await clock(page), wrongTick);
});

// ПУ0 reads a number, sends it round ПУ1 … ПУ9 thirteen times, each adding
// one, and writes it: 250 commands in ПУ0's column.
function linkProgram() {
  let text = '>P0\nR\n';
  for (let round = 0; round < 13; ++round) for (let k = 1; k <= 9; ++k) text += `O${k}\nI${k}\n`;
  text += 'W\n' + '1\n'.repeat(14) + '>P19\n' + 'I\n1\nO\n'.repeat(13);
  return text;
}

test('Checking a 250-command program on 20 cases takes at most 300 ms', async () => {
  const { page } = p;
  await loadThroughPicker(page, programFile('link.zy', linkProgram()));
  await page.keyboard.press('F7');
  let cases = '# Двадцать случаев.\n';
  for (let i = 0; i < 20; ++i) cases += `случай ${i}: ${i * 7 - 50} -> ${i * 7 - 50 + 117}\n`;
  await chooseCasesFile(page, programFile('cases20.txt', cases));
  const times = [];
  for (let i = 0; i < 5; ++i) {
    times.push(await page.evaluate(() => {
      const start = performance.now();
      document.querySelector('#window-check .ck-bar button:last-child').click();
      return performance.now() - start;
    }));
  }
  assert.deepEqual((await rows(page)).map((r) => r[4]), Array(20).fill('✓'));
  const best = Math.min(...times);
  console.log(`check of 250 commands on 20 cases in the page: best ${best.toFixed(1)} ms, all ${times.map((t) => t.toFixed(1)).join(', ')}`);
  assert.ok(best <= 300, `${best} ms`);
});
