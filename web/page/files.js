// Choosing program files: the picker, a drop, F5 for the last one again, and
// the examples carried in the page. Every way ends in the core's loader.
const Files = (() => {
  let pickerTypes = [];  // the loader's filter, less "all files", which the browser adds
  let handle = null;   // the File System Access handle of the last file, where there is one
  let lastName = null; // the name of the last file without a handle
  let example = null;  // the last example opened: name and bytes
  let load = () => {};
  const input = document.createElement('input');
  input.type = 'file';
  input.hidden = true;
  input.setAttribute('aria-label', 'Выбор файла программы');

  async function readFile(file) {
    return new Uint8Array(await file.arrayBuffer());
  }

  // F5 follows the file from now on, unless the load did not go ahead
  // (the editor's question was cancelled): then it keeps the one before.
  async function following(next, go) {
    const before = { handle, lastName, example };
    ({ handle, lastName, example } = next);
    if ((await go()) === false) ({ handle, lastName, example } = before);
  }

  // source: where the file comes from, as the core names it.
  async function loadFile(file, from, source) {
    let bytes = null;
    try { bytes = await readFile(file); } catch { bytes = null; }
    // As on the desktop, F5 follows only a file that was read.
    if (!bytes) return load(file.name, bytes, source);
    return following({ handle: from ?? null, lastName: file.name, example: null },
      () => load(file.name, bytes, source));
  }

  // "Загрузить": the browser's own picker; a cancelled picker changes nothing.
  async function choose() {
    if (window.showOpenFilePicker) {
      let handles;
      try {
        handles = await window.showOpenFilePicker({ types: pickerTypes, excludeAcceptAllOption: false, multiple: false });
      } catch { return; }
      return loadFile(await handles[0].getFile(), handles[0], 'button');
    }
    input.value = '';
    input.click();
  }
  input.addEventListener('change', () => {
    if (input.files.length) loadFile(input.files[0], null, 'button');
  });

  // F5: the same file again, read anew, where the browser keeps a handle to it.
  async function reload() {
    if (example) return load(example.name, example.bytes, 'reload');
    if (handle) {
      let file = null;
      try { file = await handle.getFile(); } catch { file = null; }
      if (file) return loadFile(file, handle, 'reload');
      return load(handle.name, null, 'reload');
    }
    if (lastName === null) return choose();
    return { box: `Браузер не даёт странице прочитать файл "${lastName}" заново.\nВыберите его ещё раз кнопкой "Загрузить".` };
  }

  // A drop of files is always the page's, even a refused one: else the
  // browser would open the file in place of the page, unsaved text and all.
  // Everything is read from the event at once: after the first await the
  // browser has emptied its lists.
  function dropOn(target, refusal, say) {
    const withFiles = (e) => e.dataTransfer?.types.includes('Files');
    target.addEventListener('dragover', (e) => {
      if (!withFiles(e)) return;
      e.preventDefault();
      document.body.classList.toggle('dropping', !refusal());
    });
    target.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    target.addEventListener('drop', (e) => {
      document.body.classList.remove('dropping');
      if (!withFiles(e)) return;
      e.preventDefault();
      const file = e.dataTransfer.files[0];
      if (!file) return;
      const why = refusal();
      if (why) return say(why.replace('%1', file.name));
      const item = [...e.dataTransfer.items].find((i) => i.kind === 'file');
      const handleAsked = item?.getAsFileSystemHandle?.().catch(() => null) ?? Promise.resolve(null);
      handleAsked.then((h) => loadFile(file, h?.kind === 'file' ? h : null, 'drop'));
    });
  }

  // types are the open dialog's, [name, pattern] as [программы для ZYNT, *.zy].
  // refusal() gives why a drop cannot load now, with %1 for the file's name,
  // or nothing; say(text) tells the user.
  function setUp(onLoad, refusal, say, types) {
    load = onLoad;
    pickerTypes = [];
    for (const [name, pattern] of types) {
      const ending = pattern.replace(/^\*/, '');
      if (ending !== '.*') pickerTypes.push({ description: name, accept: { 'text/plain': [ending] } });
    }
    input.accept = pickerTypes.map((t) => t.accept['text/plain'][0]).join(',');
    document.body.append(input);
    dropOn(document, refusal, say);
  }

  // The examples list beside the windows.
  function listExamples(onPick) {
    const nav = document.getElementById('examples');
    const caption = document.createElement('span');
    caption.textContent = 'Примеры:';
    nav.append(caption);
    for (const [name, base64] of Object.entries(EXAMPLES)) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = name;
      b.addEventListener('click', () => {
        const picked = { name, bytes: Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0)) };
        following({ handle: null, lastName: null, example: picked },
          () => onPick(picked.name, picked.bytes, 'example'));
      });
      nav.append(b);
    }
  }

  // A program from the page's address: F5 loads it again, as an example.
  function openLinked(name, bytes, onLoad) {
    return following({ handle: null, lastName: null, example: { name, bytes } },
      () => onLoad(name, bytes, 'example'));
  }

  // The machine's program was saved as this file: F5 reads it from now on.
  function adopt(name, savedHandle) {
    ({ handle, lastName, example } = { handle: savedHandle ?? null, lastName: name, example: null });
  }

  return { setUp, choose, reload, listExamples, openLinked, adopt, input, handle: () => handle, types: () => pickerTypes };
})();
