// "Поделиться": the program in the machine, packed into the page's address
// after "#", so that the address opens the page with it, offline, with no
// server; and the opening of such an address. The browser packs and unpacks
// (raw deflate); how the address is made, its limit and the words are the
// core's.
const Share = (() => {
  let loaded = null;  // the program in the machine: name and bytes
  let task = '';      // the chosen task's name, carried along when there is one
  let opening = false;

  const through = async (bytes, stream) =>
    new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());

  // Every load passes here; a program other than the address's own takes
  // the address back to the bare page, so that reopening it is not stale.
  function remember(name, bytes) {
    loaded = { name, bytes };
    if (!opening && location.hash.startsWith('#zy=')) history.replaceState(null, '', location.href.split('#')[0]);
  }

  // { note } when the address is made (and copied, where the browser lets
  // the page), or { box } when it cannot be.
  async function share() {
    if (!loaded) return { box: 'Загрузите программу: поделиться пока нечем.' };
    const deflated = await through(loaded.bytes, new CompressionStream('deflate-raw'));
    const made = Core.linkAddress(location.href.split('#')[0], deflated, task);
    if (made.error) return { box: made.error };
    history.replaceState(null, '', made.address);
    try {
      await navigator.clipboard.writeText(made.address);
      return { note: `Ссылка на программу «${loaded.name}» скопирована: она откроет страницу с этой программой.` };
    } catch {
      return { note: `Ссылка на программу «${loaded.name}» — в адресной строке: скопируйте её оттуда.` };
    }
  }

  // The program the page's address carries: { name, bytes, task }, { box }
  // for a broken one, or null.
  async function opened() {
    const link = Core.parseLink(location.href);
    if (!link.found) return null;
    if (link.error) return { box: link.error };
    try {
      const bytes = await through(Uint8Array.from(link.deflated), new DecompressionStream('deflate-raw'));
      task = link.task;
      return { name: link.name, bytes, task: link.task };
    } catch {
      return { box: link.broken };
    }
  }

  // Loads what opened() gave through load(name, bytes); the address stays.
  async function open(linked, load) {
    opening = true;
    try { return await load(linked.name, linked.bytes); } finally { opening = false; }
  }

  return { remember, share, opened, open, setTask: (name) => { task = name ?? ''; }, task: () => task };
})();
