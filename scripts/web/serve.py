#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1: `serve.py --site build/web [--port 8000]`.

The types browsers insist on (application/wasm streams the module as it downloads) and no caching,
so a rebuilt game is what the next reload gets. Also imported by the smoke test.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.is_verbose:
            super().log_message(format, *args)


def make_server(site, port=0, is_verbose=False):
    """A server of `site` on 127.0.0.1 (port 0: any free one); serve_forever() runs it."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
    server.is_verbose = is_verbose
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--port", type=int, default=8000)
    options = parser.parse_args()
    server = make_server(options.site, options.port, is_verbose=True)
    print(f"Serving {options.site} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
