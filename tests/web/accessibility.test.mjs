// What a keyboard-only user and a screen reader get on the page: keys between
// the windows, lights and the timeline in the desktop's words, and a name for
// every node of Chromium's accessibility tree that one acts on or reads.
import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import {
  openPage, loadThroughPicker, button, example, chooseSpeed, waitForEnd, closeBoxes, programFile,
} from './page.mjs';

let p;
beforeEach(async () => { p = await openPage(); });
afterEach(async () => { assert.deepEqual(p.errors, []); await p.close(); });

// The window (or the examples list) that holds the focus, and the control in it.
const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  const place = el.closest('.window')?.id.replace('window-', '') ?? el.closest('#examples')?.id;
  return [place, el.dataset.name ?? el.textContent];
});

test('F6 and Shift+F6 go round the shown windows and the examples list; Alt+Shift+1, 2, 3 bring up a window', async () => {
  const { page } = p;
  const firstExample = await page.locator('#examples button').first().textContent();
  assert.deepEqual(await focused(page), ['panel', 'BitBtn3']);
  const seen = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('F6');
    seen.push(await focused(page));
  }
  // The unit state window has no tab stop: the window itself takes the focus, to be read.
  // The timeline window is closed at start-up and left out.
  assert.deepEqual(seen, [['units', 'Form_p0'], ['programs', 'BitBtn1'], ['examples', firstExample], ['panel', 'BitBtn3']]);
  await page.keyboard.press('Shift+F6');
  assert.deepEqual(await focused(page), ['examples', firstExample]);

  assert.match(await button(page, 'Диаграмма работы ПУ0-ПУ9').getAttribute('title'), /\(Alt\+Shift\+3\)$/);
  await page.keyboard.press('Alt+Shift+Digit3');
  assert.equal(await page.locator('#window-timeline').isVisible(), true);
  assert.deepEqual(await focused(page), ['timeline', '']);
  assert.equal(await page.evaluate(() => document.activeElement.className), 'timeline-canvas');
  // Shown again, a window takes the focus where it was left.
  await page.keyboard.press('Shift+F6');
  assert.deepEqual(await focused(page), ['programs', 'BitBtn1']);
  await page.keyboard.press('Enter');  // "Закрыть" closes the program table window
  assert.equal(await page.locator('#window-programs').isVisible(), false);
  await page.keyboard.press('Alt+Shift+Digit2');
  assert.deepEqual(await focused(page), ['programs', 'BitBtn1']);
});

// Where the focus is, as a user hears it: the window, and the control's name.
const heard = (page) => page.evaluate(() => {
  const el = document.activeElement;
  const place = el.closest('.window')?.id.replace('window-', '') ?? el.closest('#examples')?.id;
  if (!place) return `outside the windows: ${el.tagName}`;
  const name = el.classList.contains('window') ? 'the window' : el.getAttribute('aria-label') ?? el.textContent;
  return `${place}: ${name}`;
});

async function walk(page, key, count) {
  const seen = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press(key);
    seen.push(await heard(page));
  }
  return seen;
}

test('Tab goes round the timeline\'s own controls; × takes the focus, shows it and closes, as Alt+Shift+W does', async () => {
  const { page } = p;
  const timelineClose = 'timeline: Закрыть окно «Диаграмма работы ПУ0 - ПУ9»';
  await page.keyboard.press('Alt+Shift+Digit3');
  assert.equal(await heard(page), 'timeline: Диаграмма работы ПУ0 - ПУ9');
  assert.deepEqual(await walk(page, 'Tab', 3),
    ['timeline: Сохранить…', timelineClose, 'timeline: Диаграмма работы ПУ0 - ПУ9']);
  assert.deepEqual(await walk(page, 'Shift+Tab', 2), [timelineClose, 'timeline: Сохранить…']);
  assert.deepEqual(await walk(page, 'Tab', 1), [timelineClose]);
  // The focus on × is drawn, as on every other control.
  const mark = await page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return `${style.outlineStyle} ${style.outlineWidth}`;
  });
  assert.equal(mark, 'dotted 1px');
  assert.equal(await page.locator('#window-timeline .close').getAttribute('title'), 'Закрыть (Alt+Shift+W)');
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#window-timeline').isVisible(), false);
  // The focus does not stay in a closed window.
  assert.equal(await heard(page), 'panel: Загрузить');

  // The unit state window has no stop of its own but ×.
  assert.deepEqual(await walk(page, 'F6', 1), ['units: the window']);
  assert.deepEqual(await walk(page, 'Tab', 2), ['units: Закрыть окно «Состояние ПУ0 - ПУ9»', 'units: Закрыть окно «Состояние ПУ0 - ПУ9»']);
  await page.keyboard.press('Space');
  assert.equal(await page.locator('#window-units').isVisible(), false);
  // Alt+Shift+W closes the window with the focus, the editor too; never the control panel or the examples.
  await page.keyboard.press('Alt+Shift+Digit1');
  await page.keyboard.press('Alt+Shift+KeyW');
  assert.equal(await page.locator('#window-units').isVisible(), false);
  await page.keyboard.press('Control+e');
  assert.equal(await heard(page), 'editor: Текст программы');
  await page.keyboard.press('Alt+Shift+KeyW');
  assert.equal(await page.locator('#window-editor').isVisible(), false);
  assert.equal(await heard(page), 'panel: Загрузить');
  await page.keyboard.press('Alt+Shift+KeyW');
  await page.keyboard.press('Shift+F6');
  assert.match(await heard(page), /^examples: /);
  await page.keyboard.press('Alt+Shift+KeyW');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.window')].filter((w) => !w.hidden)
    .map((w) => w.id)), ['window-panel', 'window-programs']);
});

test('every tip names its key once and the desktop\'s way: Ctrl, Esc', async () => {
  const { page } = p;
  await page.keyboard.press('Alt+Shift+Digit3');
  await page.keyboard.press('Control+e');
  await page.keyboard.press('Control+f');
  const tips = await page.evaluate(() => [...document.querySelectorAll('[aria-keyshortcuts]')]
    .map((e) => [e.getAttribute('aria-keyshortcuts'), e.title]));
  const close = ['Alt+Shift+W', 'Закрыть (Alt+Shift+W)'];
  assert.deepEqual(tips, [
    ['Alt+Shift+1', 'Состояние ПУ0-ПУ9 (Alt+Shift+1)'], ['Alt+Shift+2', 'Программы для ПУ0-ПУ9 (Alt+Shift+2)'],
    ['Alt+Shift+3', 'Диаграмма работы ПУ0-ПУ9 (Alt+Shift+3)'], ['Alt+Shift+4', 'Статистика работы ПУ0-ПУ9 (Alt+Shift+4)'],
    close, close, ['Control+E', 'Показать в редакторе программы (Ctrl+E)'], close,
    ['Alt+Shift+K', 'Показать на диаграмме цепочку тактов, которая определила длину работы (Alt+Shift+K)'], close, close,
    ['Alt+Shift+N', 'Новый файл (Alt+Shift+N)'], ['Control+S', 'Сохранить (Ctrl+S)'],
    ['Control+Shift+S', 'Сохранить как… (Ctrl+Shift+S)'], ['Control+Enter', 'Загрузить в машину (Ctrl+Enter)'],
    ['Control+F', 'Найти… (Ctrl+F)'], ['F3', 'Найти далее (F3)'], ['Shift+F3', 'Найти назад (Shift+F3)'],
    ['Escape', 'Скрыть поиск (Esc)'], ['Alt+Shift+L', 'Поделиться (Alt+Shift+L)'],
    ['F7', 'Проверка по заданию (F7)'],
  ]);
  // Nor a tip without aria-keyshortcuts, nor the help under the examples, writes a key another way.
  const texts = await page.evaluate(() => [...document.querySelectorAll('[title]')].map((e) => e.title)
    .concat(document.getElementById('keys-help').textContent));
  assert.deepEqual(texts.filter((t) => /Control|Escape|Ctrl-|Alt-/.test(t)), []);
});

// ПУ0 offers a number to ПУ1, which is busy with its own commands first.
test('a light is named by what it shows and its state, in the desktop\'s words, and renamed as it changes', async () => {
  const { page } = p;
  const nameOf = (light) => page.locator(`#window-units [data-name="${light}"]`).getAttribute('aria-label');
  assert.equal(await nameOf('reg3'), 'режим ПУ3: простаивает');
  assert.equal(await nameOf('O_01'), 'передача ПУ0 → ПУ1: не горит');
  await loadThroughPicker(page, programFile('offers.zy', '>P0\nO1\n>P1\n1\n1\nI\n'));
  await page.getByRole('radio', { name: 'такт' }).check();
  await button(page, 'Пуск').click();
  await page.waitForFunction(() => document.querySelector('[data-name=ClockCounter]').textContent === '1');
  await waitForEnd(page);
  const expected = [
    ['reg0', 'режим ПУ0: выполняет обмен'], ['reg1', 'режим ПУ1: выполняет команду'],
    ['O_01', 'передача ПУ0 → ПУ1: горит'],
    ['I1', 'приём ПУ0 → ПУ1: не горит'], ['O1', 'передача ПУ1 → ПУ0: не горит'],
    ['I_01', 'приём ПУ1 → ПУ0: не горит'],
  ];
  for (const [light, name] of expected) {
    assert.equal(await page.getByRole('img', { name, exact: true }).getAttribute('data-name'), light, name);
  }
});

// The accessible description Chromium gives the timeline picture.
async function pictureDescription(page) {
  const cdp = await p.context.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const picture = nodes.find((n) => !n.ignored && n.name?.value === 'Диаграмма работы ПУ0 - ПУ9' && n.role.value === 'image');
  return picture?.description?.value;
}

// ПУ0 waits for ПУ1, which finishes after one command: the run pauses at tick 3.
test('the timeline\'s live region says the desktop\'s description at the cursor, and follows it', async () => {
  const { page } = p;
  await loadThroughPicker(page, programFile('waits.zy', '>P0\nI1\n>P1\n1\n'));
  await chooseSpeed(page, 'очень быстро');
  await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
  await button(page, 'Пуск').click();
  await closeBoxes(page, 1);
  const deadlock = 'Взаимная блокировка на такте 3:\nПУ0 ждёт ПУ1 (адрес 0, команда I1): ПУ1 уже закончил программу.';
  const live = page.locator('#timeline-live');
  const says = async (text) => {
    await page.waitForFunction((t) => document.getElementById('timeline-live').textContent === t, text, { timeout: 5000 })
      .catch(() => {});
    assert.equal(await live.textContent(), text);
  };
  assert.equal(await live.getAttribute('aria-live'), 'polite');
  await says('Такт 3 из 3.\nПУ0: адрес 0, команда I1, ждёт ПУ1.\nПУ1: закончил программу.\n' + deadlock);
  await page.locator('.timeline-canvas').focus();
  await page.keyboard.press('Home');
  await says('Такт 0 из 3: перед первым тактом.\n' + deadlock);
  await page.keyboard.press('ArrowRight');
  const tickOne = 'Такт 1 из 3.\nПУ0: адрес 0, команда I1, ждёт ПУ1.\nПУ1: адрес 0, команда 1, выполняет команду.\n' + deadlock;
  await says(tickOne);
  // Chromium reads the lines as one description, a space between them.
  assert.equal(await pictureDescription(page), tickOne.replaceAll('\n', ' '));
});

// The roles of what a user acts on or reads a state from, and whatever takes
// the focus; a grid cell only where it shows something, as an empty cell
// reads as blank.
const MUST_BE_NAMED = new Set(['button', 'textbox', 'combobox', 'listbox', 'option', 'radio', 'checkbox',
  'radiogroup', 'grid', 'table', 'treegrid', 'columnheader', 'rowheader', 'img', 'image', 'log',
  'slider', 'spinbutton', 'dialog', 'region', 'navigation', 'main']);

async function unnamedNodes(page) {
  const cdp = await p.context.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const text = (n) => (n.childIds ?? []).some((id) => byId.get(id)?.role?.value === 'StaticText' && byId.get(id).name?.value);
  const named = (n) => (n.name?.value ?? '').trim() !== '';
  const roles = new Set(nodes.filter((n) => !n.ignored).map((n) => n.role?.value));
  const focusable = (n) => (n.properties ?? []).some((q) => q.name === 'focusable' && q.value.value);
  const unnamed = nodes.filter((n) => !n.ignored && !named(n) &&
    (MUST_BE_NAMED.has(n.role?.value) || focusable(n) || (n.role?.value === 'gridcell' && text(n))));
  return { unnamed: unnamed.map((n) => `${n.role.value} #${n.backendDOMNodeId}`), roles };
}

test('Chromium\'s accessibility tree has a name for every node one acts on or reads, at start-up and after a run', async () => {
  const { page } = p;
  await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
  const atStart = await unnamedNodes(page);
  assert.deepEqual(atStart.unnamed, []);
  // The walk saw the kinds of control the windows have.
  for (const role of ['button', 'combobox', 'textbox', 'radio', 'grid', 'gridcell', 'columnheader', 'image', 'log']) {
    assert.ok(atStart.roles.has(role), `no ${role} among ${[...atStart.roles]}`);
  }
  await loadThroughPicker(page, example('worked_example.zy'));
  await chooseSpeed(page, 'очень быстро');
  await button(page, 'Пуск').click();
  await waitForEnd(page);
  assert.deepEqual((await unnamedNodes(page)).unnamed, []);
});

test('the check window names its task list, statement, table, rows and reasons', async () => {
  const { page } = p;
  await loadThroughPicker(page, programFile('wrong_relay.zy', '>P0\nR\nW\n'));
  await button(page, 'Проверка по заданию').click();
  await page.getByRole('combobox', { name: 'Задание для проверки' }).selectOption({ label: 'Эстафета' });
  await button(page, 'Проверить').click();
  const shown = await unnamedNodes(page);
  assert.deepEqual(shown.unnamed, []);
  for (const role of ['grid', 'row', 'columnheader', 'gridcell', 'combobox', 'textbox']) {
    assert.ok(shown.roles.has(role), `no ${role} among ${[...shown.roles]}`);
  }
  assert.match(await page.getByRole('row', { name: /^пример: не пройден; вход 5; ожидается 14; получено 5; первое неверное число №1, 5/ })
    .getAttribute('aria-label'), /тактов \d+/);
});

test('a unit\'s digit in the unit state window shows its command, as its button does, and the tip says so', async () => {
  const { page } = p;
  await loadThroughPicker(page, example('relay.zy'));
  await page.keyboard.press('Alt+Shift+1');
  assert.equal((await focused(page))[0], 'units');
  const marked = page.locator('[data-name=prog] [aria-selected=true]');
  for (const unit of [4, 0]) {
    await page.keyboard.press(String(unit));
    assert.deepEqual(await marked.evaluate((c) => [c.dataset.c, c.dataset.r]), [String(unit + 1), '1']);
  }
  const tip = await button(page, 'показать команду ПУ4').getAttribute('title');
  assert.equal(tip, 'показать команду (клавиша 4)');
});
