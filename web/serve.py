#!/usr/bin/env python3
"""Serves a folder (the built page) on 127.0.0.1 only.

    serve.py FOLDER [PORT]      PORT 0 (default 8080) picks a free one
"""
import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def make_server(folder, port=0):
    """A threading server on 127.0.0.1:PORT for FOLDER; its port is server_address[1]."""
    handler = functools.partial(QuietHandler, directory=folder)
    return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    server = make_server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8080)
    print(f'Lumora is served at http://127.0.0.1:{server.server_address[1]}/ '
          '(this computer only); Ctrl-C stops it.', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
