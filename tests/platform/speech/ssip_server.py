#!/usr/bin/env python3
"""A speech service for tests: answers the SSIP protocol of speech-dispatcher
on a Unix socket and writes what it is asked to say to a transcript, one
JSON line per utterance ({"say": text}) or cancellation ({"cancel": true}),
instead of speaking. Usage: ssip_server.py SOCKET TRANSCRIPT"""
import json
import os
import socket
import sys
import threading


def serve(conn, transcript, lock):
    f = conn.makefile("rwb", buffering=0)
    ids = 0

    def reply(*lines):
        f.write("".join(l + "\r\n" for l in lines).encode())

    def log(entry):
        with lock, open(transcript, "a", encoding="utf-8") as t:
            t.write(json.dumps(entry) + "\n")

    while True:
        line = f.readline()
        if not line:
            return
        words = line.decode("utf-8", "replace").strip().split()
        command = words[0].upper() if words else ""
        if command == "SPEAK":
            reply("230 OK RECEIVING DATA")
            text = []
            while True:
                data = f.readline()
                if not data or data in (b".\r\n", b".\n"):
                    break
                data = data.decode("utf-8", "replace").rstrip("\r\n")
                text.append(data[1:] if data.startswith("..") else data)
            ids += 1
            log({"say": "\n".join(text)})
            reply(f"225-{ids}", "225 OK MESSAGE QUEUED")
        elif command in ("CANCEL", "STOP"):
            log({"cancel": True})
            reply("210 OK CANCELED")
        elif command == "QUIT":
            reply("231 HAPPY HACKING")
            return
        elif command == "HISTORY":
            reply("240-1", "240 OK CLIENT ID SENT")
        else:
            reply("208 OK SET")


def main():
    path, transcript = sys.argv[1], sys.argv[2]
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(4)
    lock = threading.Lock()
    open(transcript, "w").close()
    print("ready", flush=True)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn, transcript, lock), daemon=True).start()


if __name__ == "__main__":
    main()
