// The core's WebAssembly is in the page gzipped, in base64 (see build_page.py).
// The page decodes it at once, and the browser unpacks and compiles it as it
// comes while it reads the rest of the page. The stream starts from the
// bytes in hand: a data: address or a Blob would each be read back through
// the browser's loading, behind the page's own reading.
const CoreModule = (() => {
  const text = document.getElementById('core-wasm').textContent;
  const wasm = new Response(bytesOfBase64(text)).body.pipeThrough(new DecompressionStream('gzip'));
  return WebAssembly.compileStreaming(new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }));
})();

// The browser's own decoder where it has one.
function bytesOfBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const chars = atob(text);
  const bytes = new Uint8Array(chars.length);
  for (let i = 0; i < chars.length; ++i) bytes[i] = chars.charCodeAt(i);
  return bytes;
}
