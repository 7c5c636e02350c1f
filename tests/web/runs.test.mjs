// Runs in the page against zynt-run on the same files: the same final state,
// the same boxes, the same marked cell.
import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import {
  openPage, loadThroughPicker, button, shownState, desktopState, desktopMessage, example,
  chooseSpeed, waitForEnd, closeBoxes, programFile, zyntRunJson,
} from './page.mjs';

// A fresh page for each test: registers keep what the previous run left,
// and zynt-run starts from a fresh machine.
let p;
beforeEach(async () => { p = await openPage(); });
afterEach(async () => { assert.deepEqual(p.errors, []); await p.close(); });

async function runToEnd(file) {
  await loadThroughPicker(p.page, file);
  await chooseSpeed(p.page, 'очень быстро');
  await button(p.page, 'Пуск').click();
  await waitForEnd(p.page);
}

test('the worked example in auto mode ends as zynt-run ends', async () => {
  const file = example('worked_example.zy');
  await runToEnd(file);
  assert.deepEqual(await shownState(p.page), desktopState(file));
  assert.equal(await p.page.evaluate(() => document.activeElement.dataset.name), 'BitBtn1');
});

// The core hands the page zynt-run's own fields, in its words: a run that
// ends, one that stands still, and one that reads its input.
test('the state the page reads is zynt-run\'s, field for field', async () => {
  for (const [i, name] of ['worked_example.zy', 'small_deadlock.zy', 'sum_of_inputs.zy'].entries()) {
    // Registers keep what a run leaves; zynt-run starts from a fresh machine.
    if (i > 0) {
      assert.deepEqual(p.errors, []);
      await p.close();
      p = await openPage();
    }
    const file = example(name);
    await runToEnd(file);
    while (await p.page.locator('dialog.box[open]').count()) await closeBoxes(p.page, 1);
    const desktop = zyntRunJson(file);
    // The whole screen, from its first line, as zynt-run writes it.
    const core = await p.page.evaluate(() => Core.state(false, 0));
    const same = Object.fromEntries(Object.keys(desktop).map((key) => [key, core[key]]));
    same.units = same.units.map(({ visible, ...shown }) => shown);
    assert.deepEqual(same, desktop, name);
  }
});

test('the worked example in step mode: one tick per "Дальше", then the end box', async () => {
  const file = example('worked_example.zy');
  await loadThroughPicker(p.page, file);
  await p.page.getByRole('radio', { name: 'такт' }).check();
  await button(p.page, 'Пуск').click();
  // Each tick pauses the run; the last one opens the end box instead.
  let ticks = 0;
  for (;;) {
    await p.page.waitForFunction((n) => document.querySelector('dialog.box[open]') ||
      document.querySelector('[data-name=ClockCounter]').textContent === String(n), ticks + 1);
    if (await p.page.locator('dialog.box[open]').count()) break;
    ++ticks;
    assert.equal(await button(p.page, 'Дальше').isEnabled(), true);
    await button(p.page, 'Дальше').click();
  }
  const boxes = await closeBoxes(p.page, 1);
  assert.deepEqual(boxes, [{ title: 'Информация', text: 'Выполнение программы завершено.' }]);
  const shown = await shownState(p.page);
  const desktop = desktopState(file);
  // A step-mode end leaves the other units' lights as they were; zynt-run runs in auto mode.
  const withoutLights = (s) => ({ ...s, units: s.units.map(({ light, ...rest }) => rest) });
  assert.deepEqual(withoutLights(shown), withoutLights(desktop));
  assert.equal(shown.units[0].light, 'silver');
  assert.equal(ticks + 1, desktop.clock);
});

test('a bad command: the checker\'s box, and its cell marked in the program table', async () => {
  const file = programFile('bad.zy', '>P0\n0\n>P2\n1\n1\nX1\n');
  await loadThroughPicker(p.page, file);
  const boxes = await closeBoxes(p.page, 1);
  assert.deepEqual(boxes, [{ title: 'Ошибка', text: desktopMessage(file) }]);
  const marked = p.page.locator('[data-name=prog] [aria-selected=true]');
  assert.deepEqual(await marked.evaluate((c) => [c.dataset.c, c.dataset.r, c.textContent]), ['3', '3', 'X1']);
  assert.equal(await button(p.page, 'Пуск').isEnabled(), true);
});

test('a run-time error: its box, the timer off, the state as zynt-run leaves it', async () => {
  const file = programFile('short_input.zy', '>D\n1\nR\nR\nW\n');
  await loadThroughPicker(p.page, file);
  await chooseSpeed(p.page, 'очень быстро');
  await button(p.page, 'Пуск').click();
  const boxes = await closeBoxes(p.page, 1);
  assert.deepEqual(boxes, [{ title: 'Ошибка', text: desktopMessage(file) }]);
  await waitForEnd(p.page);
  const clock = await p.page.locator('[data-name=ClockCounter]').textContent();
  await p.page.waitForTimeout(100);
  assert.equal(await p.page.locator('[data-name=ClockCounter]').textContent(), clock);
  assert.deepEqual(await shownState(p.page), desktopState(file));
});

test('stop and continue end as an uninterrupted run', async () => {
  const file = example('relay.zy');
  await loadThroughPicker(p.page, file);
  // Slow enough to stop in the middle, then fast to the end.
  await chooseSpeed(p.page, 'быстро');
  await button(p.page, 'Пуск').click();
  await p.page.waitForFunction(() => Number(document.querySelector('[data-name=ClockCounter]').textContent) >= 3);
  await p.page.keyboard.press('Escape');
  await waitForEnd(p.page);
  const stoppedAt = await p.page.locator('[data-name=ClockCounter]').textContent();
  await p.page.waitForTimeout(100);
  assert.equal(await p.page.locator('[data-name=ClockCounter]').textContent(), stoppedAt);
  assert.equal(await p.page.evaluate(() => document.activeElement.dataset.name), 'BitBtn4');
  assert.ok(Number(stoppedAt) < desktopState(file).clock);
  await chooseSpeed(p.page, 'очень быстро');
  await button(p.page, 'Дальше').focus();
  await p.page.keyboard.press('F8');
  await p.page.waitForFunction(() => !document.querySelector('[data-name=BitBtn2]').disabled);
  await waitForEnd(p.page);
  assert.deepEqual(await shownState(p.page), desktopState(file));
});

test('a Windows-1251 file with Cyrillic comments loads as on the desktop', async () => {
  const comment = Buffer.from([0x3b, 0x20, 0xf1, 0xf3, 0xec, 0xec, 0xe0]);  // "; сумма"
  const file = programFile('сумма.zy', Buffer.concat([comment, Buffer.from('\r\n>D\r\n2 5\r\nR\r\nR+\r\nW\r\n')]));
  await runToEnd(file);
  assert.deepEqual(await shownState(p.page), desktopState(file));
  assert.equal(await p.page.locator('[data-name=FN1]').textContent(), 'сумма.zy');
  assert.equal(await p.page.locator('[data-name=InputLine]').inputValue(), '2 5');
});

test('a cancelled picker changes nothing', async () => {
  await runToEnd(example('worked_example.zy'));
  const before = await shownState(p.page);
  const chooser = p.page.waitForEvent('filechooser');
  await button(p.page, 'Загрузить').click();
  await (await chooser).setFiles([]);
  assert.deepEqual(await shownState(p.page), before);
  assert.equal(await p.page.locator('[data-name=FN1]').textContent(), 'worked_example.zy');
});

test('a long number on the output screen reads as one: its further lines hang indented', async () => {
  const file = programFile('long.zy', '>D\n-2147483648 5\nR\nW\nR\nW\n');
  await runToEnd(file);
  assert.deepEqual((await shownState(p.page)).screen, desktopState(file).screen);
  const numbers = await p.page.evaluate(() =>
    [...document.querySelectorAll('#window-panel [data-name=MyScreen] > div')].map((d) => {
      const r = document.createRange();
      r.selectNodeContents(d);
      return [...r.getClientRects()].map((b) => ({ top: Math.round(b.top), left: Math.round(b.left) }));
    }));
  const [long, short] = numbers;
  const lineTops = (boxes) => new Set(boxes.map((b) => b.top)).size;
  assert.ok(lineTops(long) >= 2, 'the long number wraps in the narrow box');
  assert.equal(lineTops(short), 1);
  const firstTop = Math.min(...long.map((b) => b.top));
  const firstLeft = Math.min(...long.filter((b) => b.top === firstTop).map((b) => b.left));
  for (const b of long.filter((x) => x.top !== firstTop)) assert.ok(b.left > firstLeft, 'a further line is indented');
  assert.equal(Math.min(...short.map((b) => b.left)), firstLeft);
});

test('the widest value is drawn narrower where it must be, never over its neighbours', async () => {
  const file = programFile('widest.zy', '>D\n-2147483648\nR\nMW\n');
  await runToEnd(file);
  assert.deepEqual((await shownState(p.page)).units[0], desktopState(file).units[0]);
  const overlaps = await p.page.evaluate(() => {
    // Where a text is drawn, whatever the box around it.
    const drawn = (el) => {
      const range = document.createRange();
      range.selectNodeContents(el);
      return range.getBoundingClientRect();
    };
    const found = [];
    for (const name of ['pc0', 'sm0', 'me0', 'Ri0_1', 'Ro0_1']) {
      const el = document.querySelector(`#window-units [data-name=${name}]`);
      const r = drawn(el);
      for (const other of el.parentElement.children) {
        if (other === el || !other.textContent.trim()) continue;
        const o = other.classList.contains('label') ? drawn(other) : other.getBoundingClientRect();
        if (r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
          found.push(`${name} over ${other.dataset.name ?? other.textContent}`);
      }
    }
    return found;
  });
  assert.deepEqual(overlaps, []);
});
