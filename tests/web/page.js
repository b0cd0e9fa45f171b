// What the browser test and the first-frames benchmark share: the bundled endpoint server serving
// the web build, and the game's summary read from the page.
'use strict';
const { spawn } = require('child_process');
const path = require('path');

// Starts the endpoint server on a free port, serving webDir; resolves with the process and its origin.
function startEndpoint(endpointBinary, webDir) {
  return new Promise((resolve, reject) => {
    const server = spawn(endpointBinary, ['--port', '0', '--serve', path.resolve(webDir)]);
    let output = '';
    server.stdout.on('data', (data) => {
      output += data;
      const match = output.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (match) resolve({ server, origin: match[1] });
    });
    server.on('exit', (code) => reject(new Error('endpoint server ended with ' + code + ': ' + output)));
  });
}

// The game's --summary object, or {} while the program has not started.
async function summary(page) {
  const text = await page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('skewpoise_summary', 'string', [], []) : '{}');
  return JSON.parse(text);
}

module.exports = { startEndpoint, summary };
