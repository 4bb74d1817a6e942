#!/usr/bin/env python3
"""Asks an X11 window to close the way a window manager does: a WM_DELETE_WINDOW client message."""
import os
import socket
import struct
import sys


def connect(display):
    number = display.split(":", 1)[1].split(".", 1)[0]
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect("/tmp/.X11-unix/X" + number)
    sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
    head = recv_exactly(sock, 8)
    if head[0] != 1:
        raise SystemExit("X server refused the connection")
    recv_exactly(sock, struct.unpack_from("<H", head, 6)[0] * 4)
    return sock


def recv_exactly(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise SystemExit("X server closed the connection")
        data += chunk
    return data


def intern_atom(sock, name):
    raw = name.encode()
    pad = (4 - len(raw) % 4) % 4
    sock.sendall(struct.pack("<BBHHxx", 16, 0, 2 + (len(raw) + pad) // 4, len(raw)) + raw + b"\0" * pad)
    while True:
        reply = recv_exactly(sock, 32)
        if reply[0] == 1:
            return struct.unpack_from("<I", reply, 8)[0]
        if reply[0] == 0:
            raise SystemExit("X error %d while interning %s" % (reply[1], name))


def main():
    window = int(sys.argv[1], 0)
    sock = connect(os.environ["DISPLAY"])
    protocols = intern_atom(sock, "WM_PROTOCOLS")
    delete = intern_atom(sock, "WM_DELETE_WINDOW")
    event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
    sock.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
    sock.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus: a round trip, so the event is sent before we go
    while recv_exactly(sock, 32)[0] != 1:
        pass


main()
